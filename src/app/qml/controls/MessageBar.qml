import QtQuick
import QtQuick.Controls
import Tallyra

// A short message at the bottom of a screen for three seconds; a new one
// replaces the one showing.
Rectangle {
    id: bar
    objectName: "messageBar"
    property alias text: messageText.text
    // Text colour on the bar: dark on the light fills (warnings, the dark look's green).
    property color textColor: "white"

    function show(message, fill, ink) {
        messageText.text = message
        bar.color = fill !== undefined ? fill : Theme.success
        bar.textColor = ink !== undefined ? ink : "white"
        bar.visible = true
        hideTimer.restart()
    }

    visible: false
    z: 10
    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: 20
    width: Math.min(420, (parent ? parent.width : 420) - 32)
    height: messageText.implicitHeight + 28
    radius: 12
    color: Theme.success
    Label {
        id: messageText
        objectName: "messageText"
        anchors.fill: parent
        anchors.margins: 14
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        wrapMode: Text.WordWrap
        font.pixelSize: 15
        font.weight: Font.DemiBold
        color: bar.textColor
    }
    Timer { id: hideTimer; interval: 3000; onTriggered: bar.visible = false }
}
