import QtQuick
import QtQuick.Controls
import Tallyra

// The users route: the accounts list, with the account form opened above it.
// Also pushed from the settings hub: `showBack` adds the back button to the
// list, whose `backRequested` the hub answers.
ListFormStack {
    id: root
    objectName: "usersRoute"
    property bool showBack: false
    signal backRequested()

    function openForm(userId) { root.openPage(formComponent, { userId: Number(userId) }) }

    list: Component {
        UsersListScreen {
            showBack: root.showBack
            onBackRequested: root.backRequested()
            onAddRequested: root.openForm(0)
            onUserChosen: (userId) => root.openForm(userId)
        }
    }
    Component {
        id: formComponent
        UserFormScreen {}
    }
}
