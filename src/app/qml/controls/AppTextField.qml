import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Labelled, filled text field with an optional help text below. The label is
// the field's accessible name (the placeholder when there is no label). The
// text stands at the start edge, as the label, whatever its first letter.
ColumnLayout {
    id: root
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias inputMethodHints: field.inputMethodHints
    property alias validator: field.validator
    property alias field: field
    property string label: ""
    property string helpText: ""
    // A field for figures (amounts, prices): typed in the face whose decimal
    // point reads as a point, as its hint does.
    property bool figures: false
    // Read after the label when no help text is shown (an amount's preview line).
    property string accessibleDescription: helpText
    signal edited(string text)
    signal accepted()  // Enter or Return in the field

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
    TextField {
        id: field
        Layout.fillWidth: true
        implicitHeight: 52
        leftPadding: 16
        rightPadding: 16
        topPadding: 14
        bottomPadding: 14
        font.pixelSize: Theme.fontSubtitle
        font.family: root.figures ? Theme.numberFontFamily : Theme.fontFamily
        color: Theme.onSurface
        placeholderTextColor: Theme.hint
        selectByMouse: true
        // Mirrored with the screen: the start (right) edge.
        horizontalAlignment: TextInput.AlignLeft
        Accessible.name: root.label !== "" ? root.label : placeholderText
        Accessible.description: root.accessibleDescription
        onTextEdited: root.edited(text)
        onAccepted: root.accepted()
        background: Rectangle {
            radius: 12
            color: Theme.textFieldFill
            border.width: field.activeFocus ? 2 : 1
            border.color: field.activeFocus ? Theme.primary : Theme.outlineVariant
        }
    }
    Label {
        objectName: "helpText"
        text: root.helpText
        visible: text !== ""
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontCaption
        color: Theme.onSurfaceVariant
    }
}
