import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Five destinations; labelled when there is room (360 wide or more).
Rectangle {
    id: bar
    property var router
    readonly property bool compact: router ? router.compactBottomBar(width) : false
    implicitHeight: compact ? 62 : 65
    color: Theme.navigationBar

    Rectangle { anchors.top: parent.top; width: parent.width; height: 1; color: Theme.outlineVariant }

    RowLayout {
        anchors.fill: parent
        spacing: 0
        Repeater {
            model: bar.router ? bar.router.bottomItems : []
            delegate: AbstractButton {
                required property var modelData
                required property int index
                readonly property bool current: bar.router.bottomIndex === index
                objectName: "bottom_" + modelData.path
                Layout.fillWidth: true
                Layout.fillHeight: true
                onClicked: bar.router.go(modelData.path)
                contentItem: ColumnLayout {
                    spacing: 2
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 30
                        radius: 16
                        color: current ? Theme.navigationIndicator : "transparent"
                        AppIcon {
                            anchors.centerIn: parent
                            name: modelData.icon
                            size: 22
                            color: current ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
                        }
                    }
                    Label {
                        visible: !bar.compact
                        Layout.alignment: Qt.AlignHCenter
                        text: modelData.label
                        font.pixelSize: Theme.fontCaption
                        font.weight: current ? Font.Bold : Font.Normal
                        color: current ? Theme.onSurface : Theme.onSurfaceVariant
                    }
                }
            }
        }
    }
}
