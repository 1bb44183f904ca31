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
    width: Math.min(400, (parent ? parent.width : 400) - 24)
    contentItem: ColumnLayout {
        spacing: 14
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
        Label {
            objectName: "addTableError"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.errorText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            color: Theme.error
        }
        RowLayout {
            Layout.fillWidth: true
            Button { text: "إلغاء"; flat: true; implicitHeight: 44; onClicked: dialog.close() }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "saveTableButton"
                Layout.fillWidth: false
                text: "حفظ"
                iconName: "check"
                onClicked: dialog.save()
            }
        }
    }
}
