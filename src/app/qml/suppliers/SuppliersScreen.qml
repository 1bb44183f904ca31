import QtQuick
import QtQuick.Controls
import Tallyra

// The suppliers route: the list, with the form opened above it.
ListFormStack {
    id: root
    objectName: "suppliersRoute"

    function openForm(supplierId) { root.openPage(formComponent, { supplierId: Number(supplierId) }) }

    list: Component {
        SuppliersListScreen {
            onAddRequested: root.openForm(0)
            onSupplierChosen: (supplierId) => root.openForm(supplierId)
        }
    }
    Component {
        id: formComponent
        SupplierFormScreen {}
    }
}
