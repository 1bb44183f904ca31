import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// One tile of the settings hub: icon, title, subtitle and, when it opens
// something, an arrow at the end edge.
ItemDelegate {
    id: tile
    property string iconName: ""
    property string title: ""
    property string subtitle: ""
    property bool danger: false
    property bool opensScreen: true
    readonly property color ink: danger ? Theme.danger : Theme.onSurface

    implicitHeight: Math.max(64, row.implicitHeight + 20)
    padding: 12
    Accessible.name: title
    Accessible.description: subtitle
    background: Rectangle {
        radius: 14
        color: tile.pressed ? Theme.surfaceContainerHigh : (tile.hovered ? Theme.surfaceContainer : Theme.surface)
        border.color: Theme.outlineVariant
    }
    contentItem: RowLayout {
        id: row
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 42; Layout.preferredHeight: 42; radius: 21
            color: tile.danger ? Theme.errorContainer : Theme.primaryContainer
            AppIcon {
                anchors.centerIn: parent
                name: tile.iconName
                size: 22
                color: tile.danger ? Theme.danger : Theme.onPrimaryContainer
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: tile.title
                font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold
                color: tile.ink
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.fillWidth: true
                text: tile.subtitle
                visible: text !== ""
                font.pixelSize: Theme.fontSmall
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
        }
        AppIcon {
            visible: tile.opensScreen
            name: "chevron_left"
            size: 22
            color: Theme.onSurfaceVariant
        }
    }
}
