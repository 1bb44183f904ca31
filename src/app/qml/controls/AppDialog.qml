import QtQuick
import QtQuick.Controls
import Tallyra

// A modal dialog in the app's look: corner radius 16 on the surface colour,
// centred, over the look's scrim (a dark one in both looks). It is never
// wider nor taller than the window leaves room for: `preferredWidth` on a
// wide window, the window less a margin on a phone; a DialogForm inside
// scrolls its fields when the window is too short and keeps the buttons in
// reach.
Dialog {
    id: dialog
    property real preferredWidth: 440
    // Room kept free between the dialog and the window's edges.
    readonly property real edgeMargin: 12
    readonly property real roomWidth: parent ? parent.width - 2 * edgeMargin : preferredWidth
    readonly property real roomHeight: parent ? parent.height - 2 * edgeMargin : implicitHeight

    modal: true
    anchors.centerIn: parent
    width: Math.max(0, Math.min(preferredWidth, roomWidth))
    height: Math.max(0, Math.min(implicitHeight, roomHeight))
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
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Overlay.modal: Rectangle {
        objectName: "dialogScrim"
        color: Theme.scrim
        Behavior on opacity { NumberAnimation { duration: 150 } }
    }
}
