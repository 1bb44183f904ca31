import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// An action in an AppBar: its icon, and its words beside it where the bar has
// room for them; otherwise the words are the button's tip. The words are
// always its accessible name.
ToolButton {
    id: button
    property string iconName: ""
    // Words beside the icon: by default when the bar is wide enough.
    property bool showLabel: parent !== null && parent.roomy === true

    implicitHeight: 48
    implicitWidth: Math.max(48, content.implicitWidth + leftPadding + rightPadding)
    leftPadding: showLabel ? 12 : 0
    rightPadding: showLabel ? 12 : 0
    Accessible.name: text
    Keys.onPressed: event => FocusMarkRules.pressOnEnter(button, event)
    ToolTip.visible: hovered && !showLabel
    ToolTip.text: text

    contentItem: Item {
        opacity: button.enabled ? 1 : 0.38
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        RowLayout {
            id: content
            anchors.centerIn: parent
            spacing: 6
            AppIcon { name: button.iconName; color: Theme.primary }
            Label {
                visible: button.showLabel
                text: button.text
                font.pixelSize: Theme.fontBodyLarge
                font.weight: Font.DemiBold
                color: Theme.primary
            }
        }
    }
}
