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
        body.scrollToTop()
        open()
        categoryField.field.forceActiveFocus()
    }
    function save() {
        if (vm.save(categoryField.text, amountField.text, descriptionField.text)) close()
    }

    title: "إضافة مصروف"
    preferredWidth: 440
    contentItem: DialogForm {
        id: body
        errorText: vm.errorText
        errorName: "expenseError"
        acceptText: "حفظ"
        acceptIcon: "check"
        acceptName: "saveExpenseButton"
        busy: vm.saving
        onCancelClicked: dialog.close()
        onAcceptClicked: dialog.save()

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
    }
}
