import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// One maintenance action: an icon with a title, a one-line explanation, any
// notes below it and a full-width button.
Rectangle {
    id: card
    property string iconName: ""
    property string title: ""
    property string explanation: ""
    property string buttonText: ""
    property string buttonObjectName: ""
    property bool filled: false
    property bool busy: false
    property bool enabledAction: true
    default property alias notes: notesColumn.data
    signal triggered()

    Layout.fillWidth: true
    implicitHeight: content.implicitHeight + 32
    radius: 16
    color: Theme.surface
    border.color: Theme.outlineVariant

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 16
        spacing: 10
        RowLayout {
            Layout.fillWidth: true
            spacing: 12
            Rectangle {
                Layout.preferredWidth: 44; Layout.preferredHeight: 44; radius: 22
                color: Theme.primaryContainer
                AppIcon { anchors.centerIn: parent; name: card.iconName; size: 24; color: Theme.onPrimaryContainer }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: card.title
                    font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: Theme.onSurface
                    wrapMode: Text.WordWrap
                }
                Label {
                    Layout.fillWidth: true
                    text: card.explanation
                    font.pixelSize: Theme.fontBody; color: Theme.onSurfaceVariant
                    wrapMode: Text.WordWrap
                }
            }
        }
        ColumnLayout {
            id: notesColumn
            Layout.fillWidth: true
            spacing: 4
            visible: children.length > 0
        }
        PrimaryButton {
            objectName: card.buttonObjectName
            text: card.buttonText
            iconName: card.iconName
            busy: card.busy
            enabled: card.enabledAction
            fill: card.filled ? Theme.primary : Theme.secondaryContainer
            ink: card.filled ? Theme.onPrimary : Theme.onSecondaryContainer
            onClicked: card.triggered()
        }
    }
}
