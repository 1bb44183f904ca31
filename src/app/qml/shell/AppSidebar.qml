import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Expanded sidebar: header, the entries the role may open, user, sign-out, theme.
Rectangle {
    id: sidebar
    property var router
    property var auth
    signal collapseRequested()
    signal navigated()
    color: Theme.surfaceContainerLow

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            radius: 12
            color: Theme.surface
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 6
                spacing: 10
                AppLogoMark { size: 34 }
                Label {
                    Layout.fillWidth: true
                    text: "تاليرا"
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Black
                    color: Theme.primary
                }
                ToolButton {
                    objectName: "collapseButton"
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    ToolTip.visible: hovered
                    ToolTip.text: "إغلاق القائمة"
                    Accessible.name: ToolTip.text
                    contentItem: AppIcon { name: "keyboard_double_arrow_right"; color: Theme.onSurfaceVariant }
                    onClicked: sidebar.collapseRequested()
                }
            }
        }

        ListView {
            objectName: "sidebarEntries"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 2
            model: sidebar.router ? sidebar.router.sidebarItems : []
            ScrollBar.vertical: ScrollBar {}
            // The current path's entry stays in sight however the user got there.
            readonly property int routerIndex: sidebar.router ? sidebar.router.sidebarIndex : -1
            function keepCurrentInSight() {
                // Not while hidden or squeezed: a closed drawer would stay scrolled past its first entries.
                if (visible && height > 0 && routerIndex >= 0 && routerIndex < count)
                    positionViewAtIndex(routerIndex, ListView.Contain)
            }
            onRouterIndexChanged: keepCurrentInSight()
            onCountChanged: keepCurrentInSight()
            onHeightChanged: keepCurrentInSight()
            onVisibleChanged: if (visible) keepCurrentInSight()
            delegate: ItemDelegate {
                required property var modelData
                // Marked by the router's path alone, never by the list's own current item.
                readonly property bool current: !!sidebar.router && sidebar.router.currentPath === modelData.path
                objectName: "nav_" + modelData.path
                text: modelData.label  // the accessible name; the row below draws it
                width: ListView.view.width
                height: 48
                background: Rectangle {
                    radius: 12
                    color: parent.current ? Theme.primaryContainer : (parent.hovered ? Theme.withAlpha(Theme.onSurface, 0.05) : "transparent")
                }
                contentItem: RowLayout {
                    spacing: 12
                    AppIcon {
                        name: modelData.icon
                        size: 22
                        color: current ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
                    }
                    Label {
                        Layout.fillWidth: true
                        text: modelData.label
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fontBodyLarge
                        font.weight: current ? Font.Bold : Font.Normal
                        color: current ? Theme.onPrimaryContainer : Theme.onSurface
                    }
                }
                onClicked: {
                    sidebar.router.go(modelData.path)
                    sidebar.navigated()
                }
            }
        }

        Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }

        ItemDelegate {
            Layout.fillWidth: true
            enabled: false
            contentItem: RowLayout {
                spacing: 12
                AppIcon { name: "account_circle"; size: 26; color: Theme.primary }
                ColumnLayout {
                    spacing: 0
                    Label { text: sidebar.auth ? sidebar.auth.userName : ""; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onSurface }
                    Label { text: sidebar.auth ? sidebar.auth.roleLabel : ""; font.pixelSize: Theme.fontCaption; color: Theme.onSurfaceVariant }
                }
            }
        }
        ItemDelegate {
            objectName: "logoutButton"
            Layout.fillWidth: true
            Accessible.name: "تسجيل الخروج"
            contentItem: RowLayout {
                spacing: 12
                AppIcon { name: "logout"; size: 22; color: Theme.danger }
                Label { text: "تسجيل الخروج"; font.pixelSize: Theme.fontBodyLarge; color: Theme.danger }
            }
            onClicked: sidebar.auth.logout()
        }
        ItemDelegate {
            objectName: "themeButton"
            Layout.fillWidth: true
            Accessible.name: ThemeModeNotifier.toggleLabel
            contentItem: RowLayout {
                spacing: 12
                AppIcon { name: ThemeModeNotifier.toggleIcon; size: 22; color: Theme.onSurfaceVariant }
                Label { text: ThemeModeNotifier.toggleLabel; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
            }
            onClicked: ThemeModeNotifier.toggle()
        }
    }
}
