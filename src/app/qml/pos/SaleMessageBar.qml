import QtQuick
import QtQuick.Controls
import Tallyra

// A short message at the bottom: green for success, orange when the sale
// posted but printing failed, red for a failure. A new message replaces the one shown.
Rectangle {
    id: bar
    objectName: "saleMessageBar"
    property string kind: "success"
    readonly property alias text: label.text

    function show(message, messageKind) {
        label.text = message
        bar.kind = messageKind
        bar.visible = true
        timer.restart()
    }

    visible: false
    z: 10
    width: Math.min(420, (parent ? parent.width : 420) - 24)
    height: label.implicitHeight + 24
    radius: 12
    color: kind === "error" ? Theme.danger : (kind === "warning" ? Theme.warning : Theme.success)
    Label {
        id: label
        objectName: "saleMessageText"
        anchors.fill: parent
        anchors.margins: 12
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 14
        font.weight: Font.DemiBold
        color: "white"
    }
    MouseArea { anchors.fill: parent; onClicked: bar.visible = false }
    Timer { id: timer; interval: bar.kind === "success" ? 3000 : 5000; onTriggered: bar.visible = false }
}
