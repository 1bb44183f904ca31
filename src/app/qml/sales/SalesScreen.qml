import QtQuick
import QtQuick.Controls
import Tallyra

// The sales record route: the list, with an invoice's details and its
// refund opened above it.
ListFormStack {
    id: root
    objectName: "salesRoute"
    readonly property bool canRefund: Bootstrap.router ? Bootstrap.router.canAccess("/refunds") : false

    function openDetails(invoiceId) { root.openPage(detailsComponent, { invoiceId: Number(invoiceId) }) }
    function openRefund(number) { root.openPage(refundComponent, { initialNumber: number }) }

    list: Component {
        InvoicesListScreen {
            canRefund: root.canRefund
            onInvoiceChosen: (invoiceId) => root.openDetails(invoiceId)
            onRefundRequested: root.openRefund("")
        }
    }
    Component {
        id: detailsComponent
        InvoiceDetailsScreen {
            onRefundRequested: (number) => root.openRefund(number)
        }
    }
    Component {
        id: refundComponent
        RefundScreen {
            showBack: true
            reportsOwnMessages: false
            // The details under it show the invoice as it was: back to the list.
            onRefunded: (text) => root.backToList(text, "success")
        }
    }
}
