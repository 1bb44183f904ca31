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
            Accessible.name: ToolTip.text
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
            // The current path's entry stays in sight however the user got there.
            readonly property int routerIndex: rail.router ? rail.router.compactIndex : -1
            function keepCurrentInSight() {
                // Not while hidden or squeezed: a closed drawer would stay scrolled past its first entries.
                if (visible && height > 0 && routerIndex >= 0 && routerIndex < count)
                    positionViewAtIndex(routerIndex, ListView.Contain)
            }
            onRouterIndexChanged: keepCurrentInSight()
            onCountChanged: keepCurrentInSight()
            onHeightChanged: keepCurrentInSight()
            onVisibleChanged: if (visible) keepCurrentInSight()
            delegate: ToolButton {
                required property var modelData
                // Marked by the router's path alone, never by the list's own current item.
                readonly property bool current: !!rail.router && rail.router.currentPath === modelData.path
                objectName: "rail_" + modelData.path
                Accessible.name: modelData.label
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
