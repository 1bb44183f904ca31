import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The shop's security preferences. Pushed from the settings hub, which pops it
// on `backRequested` and on `saved` (and shows the message).
Rectangle {
    id: root
    objectName: "securitySettingsScreen"
    color: Theme.background
    property bool showBack: true
    property alias vm: vm
    signal backRequested()
    signal saved(string message)

    SecuritySettingsViewModel {
        auth: Bootstrap.auth
        id: vm
        onFinished: (ok, message) => { if (ok) root.saved(message) }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "إعدادات الأمان"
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

                AppTextField {
                    objectName: "pinLengthField"
                    label: "طول الرمز السري"
                    placeholderText: "4"
                    helpText: vm.pinLengthHelp
                    text: vm.pinLengthText
                    inputMethodHints: Qt.ImhDigitsOnly
                    onEdited: (text) => vm.pinLengthText = text
                }
                FieldError { objectName: "pinLengthError"; text: vm.pinLengthError }
                AppTextField {
                    objectName: "autoLockField"
                    label: "مدة القفل التلقائي (دقائق)"
                    placeholderText: "5"
                    helpText: vm.autoLockHelp
                    text: vm.autoLockText
                    inputMethodHints: Qt.ImhDigitsOnly
                    onEdited: (text) => vm.autoLockText = text
                }
                FieldError { objectName: "autoLockError"; text: vm.autoLockError }
                LabeledSwitch {
                    objectName: "requireManagerSwitch"
                    title: "طلب مدير لتطبيق الخصم"
                    switchedOn: vm.requireManager
                    onToggled: (on) => vm.requireManager = on
                }

                FieldError { objectName: "securityError"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                PrimaryButton {
                    objectName: "saveSecurityButton"
                    Layout.topMargin: 6
                    text: "حفظ"
                    iconName: "save"
                    enabled: !vm.saving
                    busy: vm.saving
                    onClicked: vm.save()
                }
            }
        }
    }
}
