import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Stands in for a screen that is not built yet: the current path's title and a plain note.
Rectangle {
    id: root
    property string title: Bootstrap.router ? Bootstrap.router.currentTitle : ""
    property bool showMenuButton: false
    signal menuRequested()
    color: Theme.background

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        // App bar: surface background, centred title.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: Theme.appBarBackground
            ToolButton {
                objectName: "menuButton"
                visible: root.showMenuButton
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48
                contentItem: AppIcon { name: "menu"; color: Theme.onSurface }
                onClicked: root.menuRequested()
            }
            Label {
                anchors.centerIn: parent
                text: root.title
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Bold
                color: Theme.onSurface
            }
        }
        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                spacing: 10
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "construction"
                    size: 48
                    color: Theme.outline
                }
                Label {
                    Layout.fillWidth: true
                    text: "هذه الشاشة قيد الإعداد وستتوفر قريباً."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontSubtitle
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
