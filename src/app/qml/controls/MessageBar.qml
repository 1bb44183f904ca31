import QtQuick
import QtQuick.Controls
import Tallyra

// A short message at the bottom of a screen: green for success, orange for a
// warning (a sale posted but not printed), red for a failure. A new message
// replaces the one showing; a tap dismisses it.
Rectangle {
    id: bar
    objectName: "messageBar"
    property alias text: messageText.text
    property string kind: "success"  // "success", "warning" or "error"

    function show(message, messageKind) {
        messageText.text = message
        bar.kind = messageKind !== undefined ? messageKind : "success"
        bar.visible = true
        hideTimer.restart()
    }

    visible: false
    z: 10
    Accessible.role: Accessible.AlertMessage
    Accessible.name: messageText.text
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 20
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    height: messageText.implicitHeight + 28
    radius: 12
    color: kind === "error" ? Theme.danger : (kind === "warning" ? Theme.warning : Theme.success)
    Label {
        id: messageText
        objectName: "messageText"
        anchors.fill: parent
        anchors.margins: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontBodyLarge
        font.weight: Font.DemiBold
        // Dark text on the light fills: the orange, and the dark look's green.
        color: bar.kind === "error" ? Theme.onDanger
               : (bar.kind === "warning" || Theme.dark ? "#10131A" : "white")
    }
    MouseArea { anchors.fill: parent; onClicked: bar.visible = false }
    Timer { id: hideTimer; interval: bar.kind === "success" ? 3000 : 5000; onTriggered: bar.visible = false }
}
