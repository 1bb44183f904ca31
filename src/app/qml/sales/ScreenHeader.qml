import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The bar at the top of the sales record's screens: the title, a back
// button at the start edge when wanted and an optional action at the end.
Rectangle {
    id: header
    property string title: ""
    property bool showBack: false
    property string actionIcon: ""
    property string actionTip: ""
    property string actionName: ""
    signal backRequested()
    signal actionTriggered()
    Layout.fillWidth: true
    Layout.preferredHeight: 60
    color: Theme.appBarBackground

    // Anchors are mirrored right to left: "left" is the start (right) edge.
    ToolButton {
        objectName: "backButton"
        visible: header.showBack
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 48; height: 48
        contentItem: AppIcon { name: "arrow_forward"; color: Theme.onSurface }
        onClicked: header.backRequested()
    }
    Label {
        anchors.centerIn: parent
        // A long title (a product's name) stops short of the buttons.
        width: Math.min(implicitWidth, parent.width - 2 * 64)
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: header.title
        font.pixelSize: Theme.fontHeadline
        font.weight: Font.Bold
        color: Theme.onSurface
    }
    ToolButton {
        objectName: header.actionName
        visible: header.actionIcon !== ""
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 48; height: 48
        ToolTip.visible: hovered
        ToolTip.text: header.actionTip
        contentItem: AppIcon { name: header.actionIcon; color: Theme.onSurface }
        onClicked: header.actionTriggered()
    }
}
