import QtQuick
import QtQuick.Controls
import Tallyra

// A category's picture when its file exists, else its icon in its colour on a
// tint of that colour.
Rectangle {
    id: badge
    property url imageUrl
    property string iconName: "category"
    property color tone: "#2563EB"
    property color tint: Qt.rgba(tone.r, tone.g, tone.b, 0.16)
    property real iconSize: 28

    radius: 12
    color: tint
    clip: true
    Image {
        objectName: "categoryPicture"
        anchors.fill: parent
        visible: badge.imageUrl.toString() !== "" && status === Image.Ready
        source: badge.imageUrl
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        sourceSize.width: 320
    }
    AppIcon {
        anchors.centerIn: parent
        visible: badge.imageUrl.toString() === ""
        name: badge.iconName
        size: badge.iconSize
        color: Theme.tileInk(badge.tone)
    }
}
