import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The signed-in user replaces his own PIN. Pushed from the settings hub, which
// pops it on `backRequested` and on `saved` (and shows the message).
Rectangle {
    id: root
    objectName: "changePinScreen"
    color: Theme.background
    property bool showBack: true
    property alias vm: vm
    signal backRequested()
    signal saved(string message)

    ChangePinViewModel {
        id: vm
        auth: Bootstrap.auth
        onFinished: (ok, message) => { if (ok) root.saved(message) }
        // The fields empty themselves after a change.
        onFieldsChanged: {
            currentField.text = vm.currentPin
            newField.text = vm.newPin
            confirmField.text = vm.confirmPin
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "تغيير كلمة السر"
            showBack: root.showBack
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

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 76
                    radius: 14
                    color: Theme.surfaceContainerLow
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 14
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 22
                            color: Theme.withAlpha(Theme.primary, 0.15)
                            AppIcon { anchors.centerIn: parent; name: "person"; color: Theme.primary }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                objectName: "changePinUserName"
                                Layout.fillWidth: true
                                text: vm.userName
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                text: vm.roleText
                                font.pixelSize: Theme.fontSmall
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                }

                PinField {
                    id: currentField
                    objectName: "currentPinField"
                    label: "كلمة السر الحالية"
                    length: 8
                    problem: vm.currentError
                    onEdited: (text) => vm.currentPin = text
                }
                PinField {
                    id: newField
                    objectName: "newPinField"
                    label: "كلمة السر الجديدة"
                    length: vm.pinLength
                    problem: vm.newError
                    onEdited: (text) => vm.newPin = text
                }
                PinField {
                    id: confirmField
                    objectName: "confirmPinField"
                    label: "تأكيد كلمة السر الجديدة"
                    length: vm.pinLength
                    problem: vm.confirmError
                    onEdited: (text) => vm.confirmPin = text
                }

                FieldError { objectName: "changePinError"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                PrimaryButton {
                    objectName: "saveNewPinButton"
                    Layout.topMargin: 6
                    text: "حفظ كلمة السر الجديدة"
                    iconName: "lock_reset"
                    enabled: !vm.saving
                    busy: vm.saving
                    onClicked: vm.save()
                }
            }
        }
    }
}
