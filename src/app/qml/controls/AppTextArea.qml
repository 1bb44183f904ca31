import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Labelled, filled text field of several lines (addresses, notes). The label
// is the field's accessible name (the placeholder when there is no label).
ColumnLayout {
    id: root
    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property alias area: area
    property string label: ""
    property int lines: 2
    signal edited(string text)  // typed by the user, not set by a binding

    Layout.fillWidth: true
    spacing: 6

    Label {
        objectName: "fieldLabel"
        Layout.fillWidth: true
        text: root.label
        visible: text !== ""
        // The start edge (mirrored right to left), whatever the label's own direction.
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontBody
        font.weight: Font.DemiBold
        color: Theme.onSurfaceVariant
    }
    TextArea {
        id: area
        Layout.fillWidth: true
        Layout.preferredHeight: root.lines * 26 + 30
        wrapMode: TextEdit.Wrap
        font.pixelSize: Theme.fontSubtitle
        color: Theme.onSurface
        placeholderTextColor: Theme.hint
        leftPadding: 16
        rightPadding: 16
        topPadding: 12
        bottomPadding: 12
        selectByMouse: true
        onTextChanged: if (activeFocus) root.edited(text)
        Accessible.name: root.label !== "" ? root.label : placeholderText
        background: Rectangle {
            radius: 12
            color: Theme.textFieldFill
            border.width: area.activeFocus ? 2 : 1
            border.color: area.activeFocus ? Theme.primary : Theme.outlineVariant
        }
    }
}
