import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A new dining table: its name and seats. Stays open with the reason when
// the table is refused.
AppDialog {
    id: dialog
    objectName: "addTableDialog"
    required property var tables  // TableMapModel
    property string errorText: ""

    function begin() {
        nameField.text = ""
        seatsField.text = "4"
        errorText = ""
        open()
        nameField.field.forceActiveFocus()
    }
    function save() {
        errorText = tables.addTable(nameField.text, seatsField.text)
        if (errorText === "") close()
    }

    title: "إضافة طاولة"
    preferredWidth: 400
    contentItem: DialogForm {
        errorText: dialog.errorText
        errorName: "addTableError"
        acceptText: "حفظ"
        acceptIcon: "check"
        acceptName: "saveTableButton"
        onCancelClicked: dialog.close()
        onAcceptClicked: dialog.save()

        AppTextField {
            id: nameField
            objectName: "tableNameField"
            label: "اسم الطاولة"
            onAccepted: seatsField.field.forceActiveFocus()
        }
        AppTextField {
            id: seatsField
            objectName: "tableSeatsField"
            label: "عدد المقاعد"
            inputMethodHints: Qt.ImhDigitsOnly
            onAccepted: dialog.save()
        }
    }
}
