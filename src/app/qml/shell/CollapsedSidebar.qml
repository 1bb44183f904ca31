import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Narrow rail: logo, expand button and the compact entries as icon buttons.
Rectangle {
    id: rail
    property var router
    signal expandRequested()
    color: Theme.surfaceContainerLow

    ColumnLayout {
        anchors.fill: parent
        anchors.topMargin: 10
        anchors.bottomMargin: 10
        spacing: 6

        AppLogoMark { size: 34; Layout.alignment: Qt.AlignHCenter }
        ToolButton {
            objectName: "expandButton"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 48
            Layout.preferredHeight: 44
            ToolTip.visible: hovered
            ToolTip.text: "فتح القائمة"
            background: Rectangle { radius: 12; color: Theme.secondaryContainer }
            contentItem: AppIcon { name: "keyboard_double_arrow_left"; size: 21; color: Theme.onSecondaryContainer }
            onClicked: rail.expandRequested()
        }
        ListView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: rail.router ? rail.router.compactItems : []
            delegate: ToolButton {
                required property var modelData
                readonly property bool current: rail.router && rail.router.currentPath === modelData.path
                objectName: "rail_" + modelData.path
                x: (ListView.view.width - width) / 2
                width: 48
                height: 44
                ToolTip.visible: hovered
                ToolTip.delay: 350
                ToolTip.text: modelData.label
                background: Rectangle { radius: 12; color: parent.current ? Theme.primaryContainer : "transparent" }
                contentItem: AppIcon {
                    name: modelData.icon
                    size: 21
                    color: current ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                }
                onClicked: rail.router.go(modelData.path)
            }
        }
    }
}
