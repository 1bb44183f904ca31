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
    width: Math.min(400, (parent ? parent.width : 400) - 24)
    closePolicy: Popup.CloseOnEscape
    onOpened: { pin.text = ""; errorText = ""; pin.field.forceActiveFocus() }

    contentItem: ColumnLayout {
        spacing: 12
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
            inputMethodHints: Qt.ImhDigitsOnly
            field.echoMode: TextInput.Password
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,12}/ }
            onAccepted: if (approveButton.enabled) approveButton.clicked()
        }
        Label {
            objectName: "managerPinError"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.errorText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSmall
            font.weight: Font.DemiBold
            color: Theme.error
        }
        RowLayout {
            Layout.fillWidth: true
            Button {
                text: "إلغاء"
                flat: true
                implicitHeight: 48
                Accessible.name: text
                onClicked: dialog.reject()
            }
            Item { Layout.fillWidth: true }
            BusyIndicator { visible: dialog.checking; running: visible; implicitWidth: 28; implicitHeight: 28 }
            Button {
                id: approveButton
                objectName: "managerPinConfirm"
                text: "موافقة"
                highlighted: true
                implicitHeight: 48
                Accessible.name: text
                enabled: pin.text.length > 0 && !dialog.checking
                onClicked: {
                    dialog.errorText = ""
                    dialog.submitted(pin.text)
                    pin.text = ""
                }
            }
        }
    }
}
