import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A card that can be chosen: highlighted and bordered in the primary colour,
// with a check mark in place of its icon when selected.
AbstractButton {
    id: card
    property string iconName: ""
    property string title: ""
    property string subtitle: ""
    property bool selected: false

    padding: 14
    implicitHeight: Math.max(76, content.implicitHeight + 28)
    hoverEnabled: true
    // One of a choice: read out as a radio button with its title and subtitle.
    Accessible.role: Accessible.RadioButton
    Accessible.name: card.title
    Accessible.description: card.subtitle
    Accessible.checkable: true
    Accessible.checked: card.selected
    // Space chooses it; so does Enter on a card not chosen yet. Enter on the
    // chosen card goes on to the screen, as in any form of choices.
    Keys.onPressed: event => { if (card.selected) event.accepted = false; else FocusMarkRules.pressOnEnter(card, event) }

    background: Rectangle {
        radius: 12
        color: card.selected ? Theme.primaryContainer : Theme.surfaceContainerLow
        border.width: card.selected ? 2 : 1
        border.color: card.selected ? Theme.primary : Theme.outlineVariant
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.onSurface
            opacity: card.pressed ? 0.10 : (card.hovered ? 0.04 : 0)
        }
    }
    contentItem: RowLayout {
        id: content
        spacing: 14
        Rectangle {
            Layout.preferredWidth: 44
            Layout.preferredHeight: 44
            radius: 22
            color: card.selected ? Theme.primary : Theme.secondaryContainer
            AppIcon {
                anchors.centerIn: parent
                name: card.selected ? "check" : card.iconName
                size: 24
                color: card.selected ? Theme.onPrimary : Theme.onSecondaryContainer
            }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label {
                Layout.fillWidth: true
                text: card.title
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.Bold
                color: card.selected ? Theme.onPrimaryContainer : Theme.onSurface
            }
            Label {
                Layout.fillWidth: true
                text: card.subtitle
                elide: Text.ElideRight
                wrapMode: Text.WordWrap
                maximumLineCount: 2
                font.pixelSize: Theme.fontSmall
                color: card.selected ? Theme.onPrimaryContainer : Theme.onSurfaceVariant
            }
        }
    }
}
