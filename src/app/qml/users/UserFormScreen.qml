import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Adds an account (userId 0) or edits one: name, PIN, role, active.
Rectangle {
    id: root
    color: Theme.background
    property alias userId: vm.userId
    property alias vm: vm
    signal backRequested()
    signal saved(string message)

    UserFormViewModel {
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
                    objectName: "userNameField"
                    label: "اسم المستخدم"
                    text: vm.name
                    onEdited: (text) => vm.name = text
                }
                FieldError { objectName: "userNameError"; text: vm.nameError }

                PinField {
                    id: pinField
                    objectName: "userPinField"
                    label: vm.pinLabel
                    helpText: "يستخدمه الكاشير لتسجيل الدخول وفتح الوردية"
                    length: vm.pinLength
                    problem: vm.pinError
                    onEdited: (text) => vm.pin = text
                    Connections {
                        target: vm
                        // The typed PIN goes once it is saved.
                        function onFinished(ok) { if (ok) pinField.text = "" }
                    }
                }

                Label {
                    Layout.topMargin: 6
                    text: "الدور"
                    font.pixelSize: Theme.fontSubtitle
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                RowLayout {
                    objectName: "roleChoice"
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: vm.roleOptions()
                        delegate: AbstractButton {
                            id: choice
                            required property var modelData
                            readonly property bool chosen: vm.role === modelData.value
                            objectName: "role_" + modelData.value
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            implicitHeight: 64
                            Accessible.role: Accessible.RadioButton
                            Accessible.checkable: true
                            Accessible.checked: chosen
                            Accessible.name: modelData.label
                            onClicked: vm.role = modelData.value
                            background: Rectangle {
                                radius: 12
                                color: choice.chosen ? Theme.primaryContainer : Theme.surfaceContainerLow
                                border.width: choice.chosen ? 2 : 1
                                border.color: choice.chosen ? Theme.primary : Theme.outlineVariant
                            }
                            contentItem: ColumnLayout {
                                spacing: 2
                                AppIcon {
                                    Layout.alignment: Qt.AlignHCenter
                                    name: choice.modelData.icon
                                    size: 22
                                    color: choice.chosen ? Theme.primary : Theme.onSurfaceVariant
                                }
                                Label {
                                    Layout.fillWidth: true
                                    horizontalAlignment: Text.AlignHCenter
                                    text: choice.modelData.label
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBody
                                    font.weight: choice.chosen ? Font.Bold : Font.Normal
                                    color: Theme.onSurface
                                }
                            }
                        }
                    }
                }

                LabeledSwitch {
                    objectName: "activeSwitch"
                    Layout.topMargin: 6
                    title: "الحساب نشط"
                    subtitle: vm.activeSubtitle
                    switchedOn: vm.active
                    onToggled: (on) => vm.active = on
                }

                FieldError { objectName: "formError"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                PrimaryButton {
                    objectName: "saveUserButton"
                    Layout.topMargin: 6
                    text: vm.saveText
                    iconName: vm.saveIcon
                    enabled: !vm.saving
                    busy: vm.saving
                    onClicked: vm.save()
                }
            }
        }
    }
}
