import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The customers route: the list, with the details and the form opened above it.
Rectangle {
    id: root
    objectName: "customersRoute"
    color: Theme.background
    property alias stack: stack

    // System back: closes the form or the details; false on the list itself.
    function goBack() {
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }
    function openDetails(customerId) { stack.push(detailsComponent, { customerId: Number(customerId) }) }
    function openForm(customerId) { stack.push(formComponent, { customerId: Number(customerId) }) }
    function showMessage(text) { messageBar.show(text) }

    StackView {
        id: stack
        objectName: "customersStack"
        anchors.fill: parent
        initialItem: listComponent
    }

    Component {
        id: listComponent
        CustomersListScreen {
            onAddRequested: root.openForm(0)
            onCustomerChosen: (customerId) => root.openDetails(customerId)
        }
    }
    Component {
        id: detailsComponent
        CustomerDetailsScreen {
            onBackRequested: stack.pop()
            onEditRequested: (customerId) => root.openForm(customerId)
            onMessage: (text) => root.showMessage(text)
        }
    }
    Component {
        id: formComponent
        CustomerFormScreen {
            onBackRequested: stack.pop()
            onSaved: (text) => {
                stack.pop()
                // The details under the form show what was just saved.
                if (stack.currentItem && stack.currentItem.reload) stack.currentItem.reload()
                root.showMessage(text)
            }
        }
    }

    // Short confirmation at the bottom of the screen.
    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
