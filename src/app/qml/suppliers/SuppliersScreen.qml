import QtQuick
import QtQuick.Controls
import Tallyra

// The suppliers route: the list, with the form opened above it.
Rectangle {
    id: root
    objectName: "suppliersRoute"
    color: Theme.background
    property alias stack: stack

    // System back: closes the form first; false on the list itself.
    function goBack() {
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }
    function openForm(supplierId) { stack.push(formComponent, { supplierId: Number(supplierId) }) }

    StackView {
        id: stack
        objectName: "suppliersStack"
        anchors.fill: parent
        initialItem: listComponent
    }

    Component {
        id: listComponent
        SuppliersListScreen {
            onAddRequested: root.openForm(0)
            onSupplierChosen: (supplierId) => root.openForm(supplierId)
        }
    }
    Component {
        id: formComponent
        SupplierFormScreen {
            onBackRequested: stack.pop()
            onSaved: (text) => {
                stack.pop()
                messageBar.show(text)
            }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
