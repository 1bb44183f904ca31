import QtQuick
import QtQuick.Controls
import Tallyra

// A modal dialog in the app's look: corner radius 16 on the surface colour,
// centred, over the look's scrim (a dark one in both looks).
Dialog {
    id: dialog
    modal: true
    anchors.centerIn: parent
    background: Rectangle { radius: 16; color: Theme.surface }
    Overlay.modal: Rectangle {
        objectName: "dialogScrim"
        color: Theme.scrim
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
