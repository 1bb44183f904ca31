import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The sales record route: the list, with an invoice's details and its
// refund opened above it.
Rectangle {
    id: root
    objectName: "salesRoute"
    color: Theme.background
    property alias stack: stack
    property alias messageBar: messageBar
    readonly property bool canRefund: Bootstrap.router ? Bootstrap.router.canAccess("/refunds") : false

    // System back: closes the refund or the details; false on the list itself.
    function goBack() {
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }
    function openDetails(invoiceId) { stack.push(detailsComponent, { invoiceId: Number(invoiceId) }) }
    function openRefund(number) { stack.push(refundComponent, { initialNumber: number }) }

    StackView {
        id: stack
        objectName: "salesStack"
        anchors.fill: parent
        initialItem: listComponent
    }

    Component {
        id: listComponent
        InvoicesListScreen {
            canRefund: root.canRefund
            onInvoiceChosen: (invoiceId) => root.openDetails(invoiceId)
            onRefundRequested: root.openRefund("")
        }
    }
    Component {
        id: detailsComponent
        InvoiceDetailsScreen {
            onBackRequested: stack.pop()
            onRefundRequested: (number) => root.openRefund(number)
            onMessage: (text, kind) => messageBar.show(text, kind)
        }
    }
    Component {
        id: refundComponent
        RefundScreen {
            showBack: true
            reportsOwnMessages: false
            onBackRequested: stack.pop()
            // The details under it show the invoice as it was: back to the list.
            onRefunded: (text) => {
                stack.pop(null)
                messageBar.show(text, "success")
            }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
