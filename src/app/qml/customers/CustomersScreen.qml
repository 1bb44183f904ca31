import QtQuick
import QtQuick.Controls
import Tallyra

// The customers route: the list, with the details and the form opened above
// it. A saved form reloads the details under it.
ListFormStack {
    id: root
    objectName: "customersRoute"

    function openDetails(customerId) { root.openPage(detailsComponent, { customerId: Number(customerId) }) }
    function openForm(customerId) { root.openPage(formComponent, { customerId: Number(customerId) }) }

    list: Component {
        CustomersListScreen {
            onAddRequested: root.openForm(0)
            onCustomerChosen: (customerId) => root.openDetails(customerId)
        }
    }
    Component {
        id: detailsComponent
        CustomerDetailsScreen {
            onEditRequested: (customerId) => root.openForm(customerId)
        }
    }
    Component {
        id: formComponent
        CustomerFormScreen {}
    }
}
