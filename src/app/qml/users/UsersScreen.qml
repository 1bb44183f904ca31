import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The users route: the accounts list, with the account form opened above it.
// Also pushed from the settings hub: `showBack` adds the back button to the
// list, whose `backRequested` the hub answers.
Rectangle {
    id: root
    objectName: "usersRoute"
    color: Theme.background
    property bool showBack: false
    property alias stack: stack
    property alias messageBar: messageBar
    signal backRequested()

    // System back: closes the form; false on the list itself.
    function goBack() {
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }
    function openForm(userId) { stack.push(formComponent, { userId: Number(userId) }) }

    StackView {
        id: stack
        objectName: "usersStack"
        anchors.fill: parent
        initialItem: listComponent
    }

    Component {
        id: listComponent
        UsersListScreen {
            showBack: root.showBack
            onBackRequested: root.backRequested()
            onAddRequested: root.openForm(0)
            onUserChosen: (userId) => root.openForm(userId)
        }
    }
    Component {
        id: formComponent
        UserFormScreen {
            onBackRequested: stack.pop()
            onSaved: (text) => {
                stack.pop()
                messageBar.show(text, "success")
            }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
