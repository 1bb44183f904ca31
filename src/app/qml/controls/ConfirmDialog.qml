import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Asks before an action that cannot be undone: the text says what will
// happen (`detail`, fainter, what else), Cancel is the default, the
// confirming button carries the danger colour. `confirmed` fires only on the
// confirming button.
AppDialog {
    id: dialog
    property string text: ""
    property string detail: ""
    property string confirmText: "تأكيد"
    property string confirmIcon: ""
    // The confirming button's objectName.
    property string confirmName: "confirmButton"
    property string cancelText: "إلغاء"
    signal confirmed()

    preferredWidth: 440
    onOpened: form.buttons.cancelButton.forceActiveFocus()

    contentItem: DialogForm {
        id: form
        cancelText: dialog.cancelText
        acceptText: dialog.confirmText
        acceptIcon: dialog.confirmIcon
        acceptName: dialog.confirmName
        destructive: true
        onCancelClicked: dialog.reject()
        onAcceptClicked: {
            dialog.accept()
            dialog.confirmed()
        }
        Label {
            objectName: "confirmText"
            Layout.fillWidth: true
            text: dialog.text
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSubtitle
            lineHeight: 1.3
            color: Theme.onSurface
        }
        Label {
            objectName: "confirmDetail"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.detail
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSmall
            color: Theme.onSurfaceVariant
        }
    }
}
