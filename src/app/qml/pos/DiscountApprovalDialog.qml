import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A discount above the cashier's limit: a manager or administrator types
// their PIN here to approve that very discount.
AppDialog {
    id: dialog
    objectName: "discountApprovalDialog"
    property CartDiscountController controller

    title: "موافقة المدير"
    width: Math.min(400, (parent ? parent.width : 400) - 24)
    closePolicy: Popup.NoAutoClose
    onOpened: { pin.text = ""; pin.field.forceActiveFocus() }

    Connections {
        target: dialog.controller
        function onApprovalRequested() { if (!dialog.opened) dialog.open() }
        function onApprovalChanged() { if (!dialog.controller.approvalPending) dialog.close() }
    }

    contentItem: ColumnLayout {
        spacing: 12
        Label {
            objectName: "approvalReason"
            Layout.fillWidth: true
            text: dialog.controller ? dialog.controller.approvalReason : ""
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            color: Theme.onSurface
        }
        AppTextField {
            id: pin
            objectName: "approvalPin"
            label: "رمز المدير"
            inputMethodHints: Qt.ImhDigitsOnly
            field.echoMode: TextInput.Password
            validator: RegularExpressionValidator { regularExpression: /[0-9]{0,12}/ }
            onAccepted: approveButton.clicked()
        }
        Label {
            objectName: "approvalError"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.controller ? dialog.controller.approvalError : ""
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
                implicitHeight: 44
                onClicked: dialog.controller.cancelApproval()
            }
            Item { Layout.fillWidth: true }
            BusyIndicator {
                visible: dialog.controller ? dialog.controller.checking : false
                running: visible
                implicitWidth: 28
                implicitHeight: 28
            }
            Button {
                id: approveButton
                objectName: "approvalConfirm"
                text: "موافقة"
                highlighted: true
                implicitHeight: 44
                enabled: pin.text.length > 0 && !dialog.controller.checking
                onClicked: {
                    dialog.controller.approve(pin.text)
                    pin.text = ""
                }
            }
        }
    }
}
