import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A print template's name and paper size, new or edited. Stays open with
// the reason while the name is refused.
AppDialog {
    id: dialog
    objectName: "printTemplateDialog"
    property alias viewModel: vm

    PrintTemplateFormViewModel {
        id: vm
        auth: Bootstrap.auth
        onBegun: {
            nameField.text = vm.name
            paper.current = vm.paperSize
        }
    }

    // A new template (0) or the one with that id.
    function begin(templateId) {
        vm.begin(templateId)
        body.scrollToTop()
        open()
        nameField.field.forceActiveFocus()
    }
    function save() {
        if (vm.save(nameField.text, paper.current)) close()
    }

    title: vm.title
    preferredWidth: 440
    contentItem: DialogForm {
        id: body
        errorText: vm.errorText
        errorName: "templateError"
        acceptText: "حفظ"
        acceptIcon: "check"
        acceptName: "saveTemplateButton"
        busy: vm.saving
        onCancelClicked: dialog.close()
        onAcceptClicked: dialog.save()

        AppTextField {
            id: nameField
            objectName: "templateNameField"
            label: "اسم القالب"
            onAccepted: dialog.save()
        }
        FieldError { objectName: "templateNameError"; text: vm.nameError }
        ChoiceRow {
            id: paper
            objectName: "templatePaperChoice"
            title: "حجم الورق"
            choices: vm.paperChoices
            current: "80mm"
            onChosen: (code) => paper.current = code
        }
    }
}
