import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A row with a title, an optional subtitle and a switch at the end edge.
ItemDelegate {
    id: row
    property string title: ""
    property string subtitle: ""
    property alias switchedOn: toggle.checked
    signal toggled(bool on)

    Layout.fillWidth: true
    padding: 12
    // One switch for screen readers: the row says its title and state.
    Accessible.role: Accessible.CheckBox
    Accessible.name: row.title
    Accessible.description: row.subtitle
    Accessible.checkable: true
    Accessible.checked: toggle.checked
    // The row is the one stop for the keyboard (the switch inside takes none):
    // Space or Enter turns it over. A click leaves the focus where it was.
    focusPolicy: Qt.TabFocus
    Keys.onPressed: event => FocusMarkRules.pressOnEnter(row, event)
    onClicked: { toggle.toggle(); row.toggled(toggle.checked) }
    background: Rectangle { radius: 12; color: Theme.surfaceContainerLow }
    contentItem: RowLayout {
        spacing: 12
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Label { Layout.fillWidth: true; text: row.title; wrapMode: Text.WordWrap; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
            Label {
                Layout.fillWidth: true
                text: row.subtitle
                visible: text !== ""
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontCaption
                color: Theme.onSurfaceVariant
            }
        }
        Switch { id: toggle; focusPolicy: Qt.NoFocus; Accessible.name: row.title; onClicked: row.toggled(checked) }
    }
}
