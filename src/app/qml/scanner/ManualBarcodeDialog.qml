import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The code typed instead of read: "إضافة" or Enter gives the trimmed text,
// "إلغاء" (or closing the dialog any other way) gives nothing.
AppDialog {
    id: dialog
    objectName: "manualBarcodeDialog"
    // Once per opening: the typed code, or "" for a cancel.
    signal finished(string code)
    property bool answered: false

    function begin() {
        codeField.text = ""
        answered = false
        open()
    }
    function answer(code) {
        if (answered) return
        answered = true
        close()
        finished(code.trim())
    }

    parent: Overlay.overlay
    title: "إدخال الباركود"
    preferredWidth: 400
    onOpened: codeField.field.forceActiveFocus()
    onClosed: answer("")

    contentItem: DialogForm {
        acceptText: "إضافة"
        acceptIcon: "add"
        acceptName: "manualAddButton"
        onCancelClicked: dialog.answer("")
        onAcceptClicked: dialog.answer(codeField.text)

        AppTextField {
            id: codeField
            objectName: "manualCodeField"
            label: "الكود"
            // Codes read left to right, whatever the screen's direction.
            field.horizontalAlignment: TextInput.AlignLeft
            field.LayoutMirroring.enabled: false
            field.leftPadding: 48
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhPreferNumbers
            onAccepted: dialog.answer(codeField.text)
            AppIcon {
                parent: codeField.field
                anchors.left: parent.left
                anchors.leftMargin: 14
                anchors.verticalCenter: parent.verticalCenter
                name: "qr_code"
                color: Theme.onSurfaceVariant
            }
        }
    }
}
