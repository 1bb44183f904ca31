import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// An act a cashier may not do alone: a manager or administrator types their
// PIN here. `submitted` carries the PIN; the caller checks it and shows
// `errorText` when it was refused.
AppDialog {
    id: dialog
    property string reason: ""
    property string errorText: ""
    property bool checking: false
    signal submitted(string pin)

    title: "موافقة المدير"
    preferredWidth: 400
    closePolicy: Popup.CloseOnEscape
    onOpened: { pin.text = ""; errorText = ""; pin.field.forceActiveFocus() }

    contentItem: DialogForm {
        id: form
        errorText: dialog.errorText
        errorName: "managerPinError"
        acceptText: "موافقة"
        acceptName: "managerPinConfirm"
        acceptEnabled: pin.text.length > 0
        busy: dialog.checking
        onCancelClicked: dialog.reject()
        onAcceptClicked: {
            dialog.errorText = ""
            dialog.submitted(pin.text)
            pin.text = ""
        }
        Label {
            Layout.fillWidth: true
            text: dialog.reason
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            color: Theme.onSurface
        }
        AppTextField {
            id: pin
            objectName: "managerPin"
            label: "رمز المدير"
            inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhSensitiveData | Qt.ImhNoPredictiveText
            field.echoMode: TextInput.Password
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,12}/ }
            onAccepted: if (pin.text.length > 0 && !dialog.checking) form.acceptClicked()
        }
    }
}
