import QtQuick
import QtQuick.Controls
import Tallyra

// The inventory route: the products list, with the product form and a
// product's variants above it.
ListFormStack {
    id: root
    objectName: "inventoryRoute"

    function openForm(productId) { root.openPage(formComponent, { productId: Number(productId) }) }
    // The variants of a product, opened from a card or from the form.
    function openVariants(productId, productName) {
        root.openPage(variantsComponent, { productId: Number(productId), productName: productName })
    }

    list: Component {
        ProductsListScreen {
            onAddRequested: root.openForm(0)
            onEditRequested: (productId) => root.openForm(productId)
            onVariantsRequested: (productId, productName) => root.openVariants(productId, productName)
        }
    }
    Component {
        id: formComponent
        ProductFormScreen {
            onVariantsRequested: (productId, productName) => root.openVariants(productId, productName)
        }
    }
    Component {
        id: variantsComponent
        VariantsScreen {}
    }
}
