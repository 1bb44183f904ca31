import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Adds a customer (customerId 0) or edits one: name, phones, addresses, notes.
Rectangle {
    id: root
    color: Theme.background
    property alias customerId: vm.customerId
    property alias vm: vm
    signal backRequested()
    signal saved(string message)

    CustomerFormViewModel {
        id: vm
        auth: Bootstrap.auth
        onFinished: (ok, message) => { if (ok) root.saved(message) }
    }

    // A section title with its "add another" button at the end edge.
    component SectionHeader: RowLayout {
        id: section
        property string title: ""
        property string actionText: ""
        signal actionClicked()
        Layout.fillWidth: true
        Layout.topMargin: 6
        Label {
            Layout.fillWidth: true
            text: section.title
            font.pixelSize: Theme.fontSubtitle
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        Button {
            flat: true
            text: section.actionText
            Accessible.name: text
            icon.name: ""
            contentItem: RowLayout {
                spacing: 4
                AppIcon { name: "add"; size: 20; color: Theme.primary }
                Label { text: section.actionText; font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold; color: Theme.primary }
            }
            onClicked: section.actionClicked()
        }
    }

    // The remove button of a field while its list has more than one.
    component RemoveButton: ToolButton {
        // What it removes, for its accessible name ("حذف رقم التليفون 2").
        property string what: ""
        Layout.alignment: Qt.AlignBottom
        Layout.bottomMargin: 4
        Layout.preferredWidth: 48
        Layout.preferredHeight: 48
        ToolTip.visible: hovered
        ToolTip.text: "حذف"
        Accessible.name: what !== "" ? "حذف " + what : "حذف"
        contentItem: AppIcon { name: "delete_outline"; color: Theme.danger }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: vm.title
            showBack: true
            onBackRequested: root.backRequested()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true
            BusyIndicator { anchors.centerIn: parent; running: vm.loading; visible: running }

            Flickable {
                id: flick
                anchors.fill: parent
                visible: !vm.loading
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
                        id: nameField
                        objectName: "nameField"
                        label: "اسم العميل"
                        text: vm.name
                        onEdited: (text) => vm.name = text
                    }
                    FieldError { objectName: "nameError"; text: vm.nameError }

                    SectionHeader {
                        title: "أرقام التليفون"
                        actionText: "رقم آخر"
                        onActionClicked: vm.addPhone()
                    }
                    Repeater {
                        id: phoneFields
                        objectName: "phoneFields"
                        model: vm.phones
                        delegate: ColumnLayout {
                            id: phoneRow
                            required property int index
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                Layout.fillWidth: true
                                spacing: 6
                                AppTextField {
                                    objectName: "phoneField" + phoneRow.index
                                    label: vm.phoneLabel(phoneRow.index)
                                    text: phoneRow.modelData
                                    inputMethodHints: Qt.ImhDialableCharactersOnly
                                    onEdited: (text) => vm.setPhone(phoneRow.index, text)
                                }
                                RemoveButton {
                                    objectName: "removePhone" + phoneRow.index
                                    what: vm.phoneLabel(phoneRow.index)
                                    visible: vm.phones.length > 1
                                    onClicked: vm.removePhone(phoneRow.index)
                                }
                            }
                            FieldError { text: vm.phoneErrors[phoneRow.index] || "" }
                        }
                    }

                    SectionHeader {
                        title: "العناوين"
                        actionText: "عنوان آخر"
                        onActionClicked: vm.addAddress()
                    }
                    Repeater {
                        model: vm.addresses
                        delegate: RowLayout {
                            id: addressRow
                            required property int index
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 6
                            AppTextArea {
                                objectName: "addressField" + addressRow.index
                                label: vm.addressLabel(addressRow.index)
                                text: addressRow.modelData
                                onEdited: (text) => vm.setAddress(addressRow.index, text)
                            }
                            RemoveButton {
                                what: vm.addressLabel(addressRow.index)
                                visible: vm.addresses.length > 1
                                onClicked: vm.removeAddress(addressRow.index)
                            }
                        }
                    }

                    AppTextArea {
                        objectName: "notesField"
                        Layout.topMargin: 6
                        label: "ملاحظات"
                        lines: 3
                        text: vm.notes
                        onEdited: (text) => vm.notes = text
                    }

                    FieldError { objectName: "formError"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                    PrimaryButton {
                        objectName: "saveButton"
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
}
