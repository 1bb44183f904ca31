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
    function showMessage(text) {
        messageText.text = text
        messageBar.visible = true
        messageTimer.restart()
    }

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
    Rectangle {
        id: messageBar
        objectName: "messageBar"
        visible: false
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 20
        width: Math.min(420, root.width - 32)
        height: messageText.implicitHeight + 28
        radius: 12
        color: Theme.success
        Label {
            id: messageText
            objectName: "messageText"
            anchors.fill: parent
            anchors.margins: 14
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: "white"
        }
        Timer { id: messageTimer; interval: 3000; onTriggered: messageBar.visible = false }
    }
}
