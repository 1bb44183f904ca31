import QtQuick
import QtQuick.Controls
import Tallyra

// The inventory route: the products list, with the product form above it.
Rectangle {
    id: root
    objectName: "inventoryRoute"
    color: Theme.background
    property alias stack: stack

    function goBack() {
        if (stack.depth <= 1) return false
        const top = stack.currentItem
        if (top && typeof top.goBack === "function" && top.goBack()) return true
        stack.pop()
        return true
    }
    function openForm(productId) { stack.push(formComponent, { productId: Number(productId) }) }
    // The variants of a product, opened from a card or from the form.
    function openVariants(productId, productName) {
        stack.push(variantsComponent, { productId: Number(productId), productName: productName })
    }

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
            onVariantsRequested: (productId, productName) => root.openVariants(productId, productName)
        }
    }
    Component {
        id: formComponent
        ProductFormScreen {
            onBackRequested: stack.pop()
            onVariantsRequested: (productId, productName) => root.openVariants(productId, productName)
            onSaved: (text) => { stack.pop(); messageBar.show(text) }
        }
    }
    Component {
        id: variantsComponent
        VariantsScreen {
            onCloseRequested: stack.pop()
        }
    }
    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
