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

    // A labelled field of several lines (addresses, notes).
    component MultiLineField: ColumnLayout {
        id: multi
        property alias text: area.text
        property alias area: area
        property string label: ""
        property int lines: 2
        signal edited(string text)
        Layout.fillWidth: true
        spacing: 6
        Label {
            text: multi.label
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }
        TextArea {
            id: area
            Layout.fillWidth: true
            Layout.preferredHeight: multi.lines * 26 + 30
            wrapMode: TextEdit.Wrap
            font.pixelSize: Theme.fontSubtitle
            color: Theme.onSurface
            leftPadding: 16
            rightPadding: 16
            topPadding: 12
            bottomPadding: 12
            onTextChanged: if (activeFocus) multi.edited(text)
            background: Rectangle {
                radius: 12
                color: Theme.textFieldFill
                border.width: area.activeFocus ? 2 : 1
                border.color: area.activeFocus ? Theme.primary : Theme.outlineVariant
            }
        }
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
        Layout.alignment: Qt.AlignBottom
        Layout.bottomMargin: 4
        Layout.preferredWidth: 48
        Layout.preferredHeight: 48
        ToolTip.visible: hovered
        ToolTip.text: "حذف"
        Accessible.name: "حذف"
        contentItem: AppIcon { name: "delete_outline"; color: Theme.danger }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: 60
            color: Theme.appBarBackground
            ToolButton {
                objectName: "backButton"
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 48; height: 48
                contentItem: AppIcon { name: "arrow_forward"; color: Theme.onSurface }
                onClicked: root.backRequested()
            }
            Label {
                anchors.centerIn: parent
                text: vm.title
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Bold
                color: Theme.onSurface
            }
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
                    Label {
                        objectName: "nameError"
                        visible: vm.nameError !== ""
                        text: vm.nameError
                        font.pixelSize: Theme.fontSmall
                        color: Theme.error
                    }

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
                                    visible: vm.phones.length > 1
                                    onClicked: vm.removePhone(phoneRow.index)
                                }
                            }
                            Label {
                                readonly property string problem: vm.phoneErrors[phoneRow.index] || ""
                                visible: problem !== ""
                                text: problem
                                font.pixelSize: Theme.fontSmall
                                color: Theme.error
                            }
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
                            MultiLineField {
                                objectName: "addressField" + addressRow.index
                                label: vm.addressLabel(addressRow.index)
                                text: addressRow.modelData
                                onEdited: (text) => vm.setAddress(addressRow.index, text)
                            }
                            RemoveButton {
                                visible: vm.addresses.length > 1
                                onClicked: vm.removeAddress(addressRow.index)
                            }
                        }
                    }

                    MultiLineField {
                        objectName: "notesField"
                        Layout.topMargin: 6
                        label: "ملاحظات"
                        lines: 3
                        text: vm.notes
                        onEdited: (text) => vm.notes = text
                    }

                    Label {
                        objectName: "formError"
                        Layout.fillWidth: true
                        visible: vm.errorText !== ""
                        text: vm.errorText
                        wrapMode: Text.WordWrap
                        color: Theme.error
                    }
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
