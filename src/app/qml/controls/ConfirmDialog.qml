import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Asks before an action that cannot be undone: the text says what will
// happen, Cancel is the default, the confirming button carries the danger
// colour. `confirmed` fires only on the confirming button.
AppDialog {
    id: dialog
    property string text: ""
    property string confirmText: "تأكيد"
    property string confirmIcon: ""
    signal confirmed()

    width: Math.min(440, (parent ? parent.width : 440) - 32)
    contentItem: ColumnLayout {
        spacing: 16
        Label {
            objectName: "confirmText"
            Layout.fillWidth: true
            text: dialog.text
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSubtitle
            lineHeight: 1.3
            color: Theme.onSurface
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Button {
                objectName: "cancelButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 52
                text: "إلغاء"
                flat: true
                focus: true
                Accessible.name: text
                onClicked: dialog.reject()
            }
            PrimaryButton {
                objectName: "confirmButton"
                text: dialog.confirmText
                iconName: dialog.confirmIcon
                fill: Theme.danger
                ink: Theme.onDanger
                Accessible.name: text
                onClicked: {
                    dialog.accept()
                    dialog.confirmed()
                }
            }
        }
    }
}
