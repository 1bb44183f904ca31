import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The destinations the role may open, then the menu (every other screen,
// the user and the sign-out); labelled when there is room (360 wide or more).
Rectangle {
    id: bar
    property var router
    readonly property bool compact: router ? router.compactBottomBar(width) : false
    signal menuRequested()
    implicitHeight: compact ? 62 : 65
    color: Theme.navigationBar

    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.outlineVariant }

    component Destination: AbstractButton {
        id: destination
        property string iconName
        property bool current: false
        Layout.fillWidth: true
        Layout.fillHeight: true
        Accessible.name: text
        contentItem: ColumnLayout {
            spacing: 2
            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 56
                Layout.preferredHeight: 30
                radius: 16
                color: destination.current ? Theme.navigationIndicator : "transparent"
                AppIcon {
                    anchors.centerIn: parent
                    name: destination.iconName
                    size: 22
                    color: destination.current ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                }
            }
            Label {
                visible: !bar.compact
                Layout.alignment: Qt.AlignHCenter
                text: destination.text
                font.pixelSize: Theme.fontCaption
                font.weight: destination.current ? Font.Bold : Font.Normal
                color: destination.current ? Theme.onSurface : Theme.onSurfaceVariant
            }
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: bar.router ? bar.router.bottomItems : []
            delegate: Destination {
                required property var modelData
                objectName: "bottom_" + modelData.path
                text: modelData.label
                iconName: modelData.icon
                // Marked by the router's path alone.
                current: !!bar.router && bar.router.currentPath === modelData.path
                onClicked: bar.router.go(modelData.path)
            }
        }
        Destination {
            objectName: "bottomMenu"
            text: "القائمة"
            iconName: "menu"
            onClicked: bar.menuRequested()
        }
    }
}
