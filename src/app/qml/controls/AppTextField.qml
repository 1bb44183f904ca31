import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Labelled, filled text field with an optional help text below.
ColumnLayout {
    id: root
    property alias text: field.text
    property alias placeholderText: field.placeholderText
    property alias inputMethodHints: field.inputMethodHints
    property alias validator: field.validator
    property alias field: field
    property string label: ""
    property string helpText: ""
    signal edited(string text)
    signal accepted()  // Enter or Return in the field

    Layout.fillWidth: true
    spacing: 6

    Label {
        text: root.label
        visible: text !== ""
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
        color: Theme.onSurface
        placeholderTextColor: Theme.hint
        selectByMouse: true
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
        text: root.helpText
        visible: text !== ""
        Layout.fillWidth: true
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontCaption
        color: Theme.onSurfaceVariant
    }
}
