import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The settings hub: sections of tiles, each opening its screen (the file the
// screen table gives for its key) on top of the hub.
Rectangle {
    id: root
    objectName: "settingsRoute"
    color: Theme.background
    property alias stack: stack
    property alias hub: hubModel
    property alias messageBar: messageBar

    // System back: closes the open screen; false on the hub itself.
    function goBack() {
        if (stack.depth <= 1) return false
        const content = stack.currentItem ? stack.currentItem.content : null
        if (content && typeof content.goBack === "function" && content.goBack()) return true
        stack.pop()
        return true
    }
    function openTile(key) {
        if (key === "logout") {
            hubModel.signOut()
            return
        }
        const url = hubModel.screenUrl(key)
        if (url.toString() !== "") stack.push(pageComponent, { screenUrl: url })
    }

    SettingsHubModel {
        id: hubModel
        auth: Bootstrap.auth
        businessTypeName: Bootstrap.router ? Bootstrap.router.businessTypeName : ""
    }

    StackView {
        id: stack
        objectName: "settingsStack"
        anchors.fill: parent
        initialItem: hubPage
    }

    Component {
        id: hubPage
        ColumnLayout {
            spacing: 0
            AppBar { title: "الإعدادات" }
            ListView {
                id: tiles
                objectName: "settingsTiles"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                model: hubModel
                spacing: 8
                topMargin: 8
                bottomMargin: 24
                ScrollBar.vertical: ScrollBar {}
                readonly property real columnWidth: Math.min(720, width - 32)
                section.property: "section"
                section.delegate: SettingsSection {
                    required property string section
                    x: (tiles.width - tiles.columnWidth) / 2
                    width: tiles.columnWidth
                    text: section
                }
                delegate: SettingsTile {
                    required property var model
                    objectName: "tile_" + model.screenKey
                    x: (tiles.width - tiles.columnWidth) / 2
                    width: tiles.columnWidth
                    title: model.title
                    subtitle: model.subtitle
                    iconName: model.iconName
                    danger: model.danger
                    opensScreen: model.screenKey !== "" && model.screenKey !== "logout"
                    onClicked: root.openTile(model.screenKey)
                }
                footer: ColumnLayout {
                    x: (tiles.width - tiles.columnWidth) / 2
                    width: tiles.columnWidth
                    spacing: 6
                    SettingsSection { Layout.fillWidth: true; text: hubModel.makerTitle }
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 4
                        name: "lock"
                        size: 36
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: hubModel.makerName
                        font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: hubModel.makerWebsite
                        font.pixelSize: Theme.fontSmall
                        color: Theme.onSurfaceVariant
                    }
                }
            }
        }
    }

    // A screen opened from the hub, with a way back to it at the start edge
    // of the screen's own title bar.
    Component {
        id: pageComponent
        Item {
            id: page
            property url screenUrl
            readonly property Item content: screenLoader.item
            // Screens with a back button of their own in their title bar.
            readonly property bool ownBack: content !== null
                                            && (content.showBack !== undefined || typeof content.closeRequested === "function")
            Loader {
                id: screenLoader
                anchors.fill: parent
                source: page.screenUrl
                onLoaded: if (item.showBack !== undefined) item.showBack = true
            }
            Connections {
                target: screenLoader.item
                ignoreUnknownSignals: true
                function onSaved(message) {
                    stack.pop()
                    messageBar.show(message, "success")
                }
                function onBackRequested() { stack.pop() }
                function onCloseRequested() { stack.pop() }
            }
            ToolButton {
                objectName: "settingsBackButton"
                visible: !page.ownBack
                z: 2
                anchors.left: parent.left
                anchors.leftMargin: 8
                y: 6
                width: 48; height: 48
                Accessible.name: "رجوع"
                contentItem: AppIcon { name: "arrow_forward"; color: Theme.onSurface }
                onClicked: stack.pop()
            }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
