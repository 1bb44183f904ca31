import QtQuick
import QtQuick.Controls
import Tallyra

// The inventory route: the products list, with the product form above it.
Rectangle {
    id: root
    objectName: "inventoryRoute"
    color: Theme.background
    property alias stack: stack
    // The variants of a product, opened from a card or from the form.
    signal variantsRequested(var productId, string productName)

    function goBack() {
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }
    function openForm(productId) { stack.push(formComponent, { productId: Number(productId) }) }

    StackView {
        id: stack
        objectName: "inventoryStack"
        anchors.fill: parent
        initialItem: listComponent
    }
    Component {
        id: listComponent
        ProductsListScreen {
            onAddRequested: root.openForm(0)
            onEditRequested: (productId) => root.openForm(productId)
            onVariantsRequested: (productId, productName) => root.variantsRequested(productId, productName)
        }
    }
    Component {
        id: formComponent
        ProductFormScreen {
            onBackRequested: stack.pop()
            onVariantsRequested: (productId, productName) => root.variantsRequested(productId, productName)
            onSaved: (text) => { stack.pop(); messageBar.show(text) }
        }
    }
    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
