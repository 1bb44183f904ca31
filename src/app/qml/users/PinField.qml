import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A hidden PIN field: the keypad's digits 0–9 only, at most `length` of them,
// with its problem shown below in the error colour.
ColumnLayout {
    id: root
    property alias label: field.label
    property alias helpText: field.helpText
    property alias text: field.text
    property alias input: field.field
    property int length: 4
    property string problem: ""
    signal edited(string text)
    Layout.fillWidth: true
    spacing: 4

    AppTextField {
        id: field
        inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
        validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
        field.echoMode: TextInput.Password
        field.maximumLength: root.length
        // Digits read left to right even in the Arabic layout.
        field.horizontalAlignment: TextInput.AlignLeft
        onEdited: (text) => root.edited(text)
    }
    FieldError { objectName: "pinProblem"; text: root.problem }
}
