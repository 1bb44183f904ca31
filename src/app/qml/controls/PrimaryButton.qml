import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Filled button: full width, at least 52 high, corner radius 12; shows a
// progress circle instead of its icon while `busy`.
Button {
    id: button
    property string iconName: ""
    property bool busy: false
    property color fill: Theme.primary
    property color ink: Theme.onPrimary
    // The key that does the same ("F12"), shown small after the text.
    property string keyHint: ""

    Layout.fillWidth: true
    implicitHeight: 52
    font.pixelSize: Theme.fontBodyLarge
    font.weight: Font.DemiBold
    Accessible.name: text
    Accessible.description: keyHint
    // Enter presses it as Space does once the keyboard reached it.
    Keys.onPressed: event => FocusMarkRules.pressOnEnter(button, event)

    background: Rectangle {
        radius: 12
        color: button.enabled ? button.fill : Theme.withAlpha(Theme.onSurface, 0.12)
        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: button.ink
            opacity: button.pressed ? 0.14 : (button.hovered ? 0.06 : 0)
        }
    }
    contentItem: RowLayout {
        spacing: 8
        Item { Layout.fillWidth: true }
        BusyIndicator {
            visible: button.busy
            running: button.busy
            Layout.preferredWidth: 22
            Layout.preferredHeight: 22
            Material.accent: button.ink
        }
        AppIcon {
            visible: !button.busy && button.iconName !== ""
            name: button.iconName
            size: 20
            color: button.enabled ? button.ink : Theme.withAlpha(Theme.onSurface, 0.38)
        }
        Label {
            text: button.text
            font: button.font
            color: button.enabled ? button.ink : Theme.withAlpha(Theme.onSurface, 0.38)
        }
        KeyHint {
            text: button.keyHint
            ink: button.enabled ? button.ink : Theme.withAlpha(Theme.onSurface, 0.38)
        }
        Item { Layout.fillWidth: true }
    }
}
