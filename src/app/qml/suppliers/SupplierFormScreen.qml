import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Adds a supplier (supplierId 0) or edits one: name, phone, address, notes.
Rectangle {
    id: root
    color: Theme.background
    property alias supplierId: vm.supplierId
    property alias vm: vm
    signal backRequested()
    signal saved(string message)

    SupplierFormViewModel {
        id: vm
        auth: Bootstrap.auth
        onFinished: (ok, message) => { if (ok) root.saved(message) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: vm.title
            showBack: true
            onBackRequested: root.backRequested()
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 48
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: form
                width: Math.min(640, root.width - 32)
                x: (root.width - width) / 2
                y: 20
                spacing: 12

                AppTextField {
                    objectName: "nameField"
                    label: "اسم المورد"
                    text: vm.name
                    onEdited: (text) => vm.name = text
                }
                FieldError { objectName: "nameError"; text: vm.nameError }

                AppTextField {
                    objectName: "phoneField"
                    label: "رقم الهاتف"
                    text: vm.phone
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    onEdited: (text) => vm.phone = text
                }
                FieldError { objectName: "phoneError"; text: vm.phoneError }

                AppTextArea {
                    objectName: "addressField"
                    Layout.fillWidth: true
                    label: "العنوان"
                    lines: 2
                    text: vm.address
                    onEdited: (text) => vm.address = text
                }
                AppTextArea {
                    objectName: "notesField"
                    Layout.fillWidth: true
                    label: "ملاحظات"
                    lines: 3
                    text: vm.notes
                    onEdited: (text) => vm.notes = text
                }

                FieldError { objectName: "formError"; text: vm.errorText }
                PrimaryButton {
                    objectName: "saveButton"
                    Layout.fillWidth: true
                    Layout.topMargin: 6
                    text: vm.saveText
                    iconName: "save"
                    enabled: !vm.saving
                    busy: vm.saving
                    onClicked: vm.save()
                }
            }
        }
    }
}
