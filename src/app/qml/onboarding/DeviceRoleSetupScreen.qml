import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// First run: is this the shop's primary device or a companion?
Rectangle {
    id: root
    color: Theme.background

    DeviceRoleViewModel {
        id: vm
        onFinished: (ok) => { if (ok) Bootstrap.invalidateDeviceSetup() }
    }

    // A hardware keyboard works from the start: typing goes to the device name,
    // Tab moves on, Enter saves.
    Component.onCompleted: nameField.field.forceActiveFocus()

    Flickable {
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(640, root.width - 40)
            x: (root.width - width) / 2
            y: 20
            spacing: 14

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 72
                Layout.preferredHeight: 72
                radius: 36
                color: Theme.primaryContainer
                AppIcon { anchors.centerIn: parent; name: "hub"; size: 38; color: Theme.onPrimaryContainer }
            }
            Label {
                Layout.fillWidth: true
                text: "إعداد الجهاز"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Bold
                color: Theme.onSurface
            }
            Label {
                Layout.fillWidth: true
                text: "اختار هل هذا الجهاز هو الرئيسي الذي يحمل قاعدة البيانات الأساسية، أم جهاز مصاحب يعمل معه على نفس الشبكة."
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBodyLarge
                color: Theme.onSurfaceVariant
            }
            SelectableCard {
                objectName: "primaryCard"
                Layout.fillWidth: true
                iconName: "dns"
                title: "جهاز رئيسي"
                subtitle: "العقل الأساسي للبيانات والطابعات والإدارة."
                selected: !vm.secondary
                onClicked: vm.selectRole(false)
            }
            SelectableCard {
                objectName: "secondaryCard"
                Layout.fillWidth: true
                iconName: "devices"
                title: "جهاز مصاحب"
                subtitle: "كاشير أو محاسب يتصل بالجهاز الرئيسي على نفس الشبكة."
                selected: vm.secondary
                onClicked: vm.selectRole(true)
            }
            AppTextField {
                id: nameField
                objectName: "deviceNameField"
                label: "اسم هذا الجهاز"
                text: vm.deviceName
                onEdited: t => vm.deviceName = t
                onAccepted: vm.save()
            }
            AppTextField {
                visible: vm.secondary
                label: "IP الجهاز الرئيسي"
                helpText: "اكتب العنوان الظاهر في إعدادات الجهاز الرئيسي."
                placeholderText: "192.168.1.10"
                text: vm.host
                inputMethodHints: Qt.ImhPreferNumbers
                onEdited: t => vm.host = t
                onAccepted: vm.save()
            }
            AppTextField {
                label: "منفذ المزامنة المحلي"
                placeholderText: "8787"
                text: vm.port
                inputMethodHints: Qt.ImhDigitsOnly
                onEdited: t => vm.port = t
                onAccepted: vm.save()
            }
            LabeledSwitch {
                title: "تفعيل المزامنة المحلية"
                subtitle: "تعمل بدون إنترنت طالما الأجهزة على نفس الراوتر أو السويتش."
                switchedOn: vm.syncEnabled
                onToggled: on => vm.syncEnabled = on
            }
            LabeledSwitch {
                title: "السماح بالحفظ المؤقت عند انقطاع الرئيسي"
                switchedOn: vm.offlineQueueEnabled
                onToggled: on => vm.offlineQueueEnabled = on
            }
            Label {
                Layout.fillWidth: true
                visible: vm.errorText !== ""
                text: vm.errorText
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBody
                color: Theme.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            PrimaryButton {
                objectName: "saveButton"
                text: "حفظ ومتابعة"
                iconName: "arrow_back"
                enabled: !vm.saving
                busy: vm.saving
                onClicked: vm.save()
            }
        }
    }
}
