import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A new expense: category, amount and description. Stays open with the
// reasons when it is refused.
AppDialog {
    id: dialog
    objectName: "addExpenseDialog"
    property alias viewModel: vm

    ExpenseFormViewModel {
        id: vm
        auth: Bootstrap.auth
    }

    function begin() {
        categoryField.text = ""
        amountField.text = ""
        descriptionField.text = ""
        vm.reset()
        open()
        categoryField.field.forceActiveFocus()
    }
    function save() {
        if (vm.save(categoryField.text, amountField.text, descriptionField.text)) close()
    }

    component FieldError: Label {
        Layout.fillWidth: true
        visible: text !== ""
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontSmall
        color: Theme.error
    }

    title: "إضافة مصروف"
    width: Math.min(440, (parent ? parent.width : 440) - 24)
    contentItem: ColumnLayout {
        spacing: 12
        AppTextField {
            id: categoryField
            objectName: "expenseCategoryField"
            label: "الفئة"
            onAccepted: amountField.field.forceActiveFocus()
        }
        FieldError { objectName: "categoryError"; text: vm.categoryError }
        AmountField {
            id: amountField
            objectName: "expenseAmountField"
            label: "المبلغ"
            allowNegative: false
            onAccepted: descriptionField.field.forceActiveFocus()
        }
        FieldError { objectName: "amountError"; text: vm.amountError }
        AppTextField {
            id: descriptionField
            objectName: "expenseDescriptionField"
            label: "الوصف"
            onAccepted: dialog.save()
        }
        FieldError { objectName: "expenseError"; text: vm.errorText }
        RowLayout {
            Layout.fillWidth: true
            Button { text: "إلغاء"; flat: true; implicitHeight: 44; onClicked: dialog.close() }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "saveExpenseButton"
                Layout.fillWidth: false
                text: "حفظ"
                iconName: "check"
                enabled: !vm.saving
                busy: vm.saving
                onClicked: dialog.save()
            }
        }
    }
}
