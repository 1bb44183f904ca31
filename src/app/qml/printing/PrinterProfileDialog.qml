import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A printer typed by hand, or one of the list edited: its name, the queue's
// name or network path (marked when no installed queue has it), role, paper
// and copies. Stays open with the reasons while a field is refused.
AppDialog {
    id: dialog
    objectName: "printerProfileDialog"
    required property var vm
    readonly property var form: vm.profileForm

    function openNew() {
        vm.beginNewProfile()
        begin()
    }
    function openFor(id) {
        vm.beginEditProfile(id)
        begin()
    }
    function begin() {
        body.scrollToTop()
        open()
        nameField.field.forceActiveFocus()
    }
    function save() {
        if (vm.acceptProfile()) close()
    }

    title: form.title
    preferredWidth: 480
    contentItem: DialogForm {
        id: body
        acceptText: "حفظ"
        acceptIcon: "check"
        acceptName: "saveProfileButton"
        onCancelClicked: dialog.close()
        onAcceptClicked: dialog.save()

        AppTextField {
            id: nameField
            objectName: "profileNameField"
            label: "اسم الطابعة"
            text: dialog.form.name
            onEdited: (text) => dialog.form.name = text
            onAccepted: pathField.field.forceActiveFocus()
        }
        FieldError { objectName: "profileNameError"; text: dialog.form.nameError }
        AppTextField {
            id: pathField
            objectName: "profilePathField"
            label: "مسار الطابعة الشبكية"
            helpText: "استخدم هذا فقط للطابعات الشبكية أو المتقدمة؛ الطابعات المثبتة تُختار من «اختيار طابعة متصلة»"
            text: dialog.form.path
            onEdited: (text) => dialog.form.path = text
            onAccepted: copiesField.field.forceActiveFocus()
        }
        FieldError { objectName: "profilePathError"; text: dialog.form.pathError }
        Label {
            objectName: "profilePathMark"
            visible: dialog.form.pathMark !== ""
            Layout.fillWidth: true
            text: "⚠ " + dialog.form.pathMark + ": لن تُطبع عليها الفواتير حتى يُثبَّت بهذا الاسم"
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSmall
            font.weight: Font.DemiBold
            color: Theme.error
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }
        Label {
            text: "الدور"
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }
        ComboBox {
            id: roleBox
            objectName: "profileRoleBox"
            Layout.fillWidth: true
            implicitHeight: 52
            Accessible.name: "الدور"
            model: dialog.form.roleChoices
            textRole: "label"
            valueRole: "code"
            currentIndex: Math.max(0, indexOfValue(dialog.form.role))
            onActivated: (index) => dialog.form.role = valueAt(index)
            delegate: ItemDelegate {
                required property var modelData
                required property int index
                width: roleBox.width
                height: 48
                highlighted: roleBox.highlightedIndex === index
                Accessible.name: modelData.label
                contentItem: RowLayout {
                    spacing: 10
                    AppIcon { name: modelData.icon; size: 22; color: Theme.onSurfaceVariant }
                    Label { Layout.fillWidth: true; text: modelData.label; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
                }
            }
        }
        ChoiceRow {
            objectName: "profilePaperChoice"
            title: "حجم الورق"
            choices: dialog.vm.paperChoices
            current: dialog.form.paperSize
            onChosen: (code) => dialog.form.paperSize = code
        }
        AppTextField {
            id: copiesField
            objectName: "profileCopiesField"
            label: "عدد النسخ"
            figures: true
            inputMethodHints: Qt.ImhDigitsOnly
            text: dialog.form.copies
            onEdited: (text) => dialog.form.copies = text
            onAccepted: dialog.save()
        }
        FieldError { objectName: "profileCopiesError"; text: dialog.form.copiesError }
    }
}
