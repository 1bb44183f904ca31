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
    // The title in the look's own colours (the style's header follows its own theme).
    header: Label {
        text: dialog.title
        visible: text !== ""
        topPadding: 20
        leftPadding: 24
        rightPadding: 24
        font.pixelSize: Theme.fontTitle
        font.weight: Font.Bold
        color: Theme.onSurface
        elide: Text.ElideRight
    }
    Overlay.modal: Rectangle {
        objectName: "dialogScrim"
        color: Theme.scrim
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
