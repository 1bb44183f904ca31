import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The shop's identity, contact and tax numbers, logo and receipt texts.
Rectangle {
    id: root
    color: Theme.background
    property alias vm: vm
    // Opened from the settings hub: a back button in the title bar.
    property bool showBack: false
    signal backRequested()
    signal saved(string message)

    BusinessInfoViewModel {
        auth: Bootstrap.auth
        id: vm
        onFinished: (ok, message) => { if (ok) root.saved(message) }
    }
    Component.onCompleted: vm.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            title: "معلومات البراند والفاتورة"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 40
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: form
                width: Math.min(720, root.width - 32)
                x: (root.width - width) / 2
                y: 8
                spacing: 12

                SettingsSection { text: "الهوية" }
                RowLayout {
                    id: logoRow
                    Layout.fillWidth: true
                    spacing: 14
                    Rectangle {
                        Layout.preferredWidth: 72; Layout.preferredHeight: 72
                        radius: 14
                        color: Theme.surfaceContainer
                        border.color: Theme.outlineVariant
                        clip: true
                        Image {
                            objectName: "logoPreview"
                            anchors.fill: parent
                            anchors.margins: 4
                            visible: vm.hasLogo
                            source: vm.logoUrl
                            fillMode: Image.PreserveAspectFit
                            asynchronous: true
                            sourceSize.width: 144
                            sourceSize.height: 144
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            visible: !vm.hasLogo
                            name: "image"
                            size: 32
                            color: Theme.onSurfaceVariant
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label { text: "لوجو البراند"; font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold; color: Theme.onSurface }
                        Label {
                            Layout.fillWidth: true
                            text: "يظهر داخل التطبيق وعلى الفاتورة عند تفعيل الخيار."
                            font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant
                            wrapMode: Text.WordWrap
                        }
                    }
                    ImageChooser {
                        id: logoChooser
                        onStored: (path) => { logoError.text = ""; vm.logoPath = path }
                        onFailed: (message) => logoError.text = message
                    }
                    Button {
                        objectName: "pickLogoButton"
                        Layout.preferredHeight: 44
                        enabled: !logoChooser.busy
                        text: vm.hasLogo ? "تغيير" : "اختيار"
                        onClicked: { logoError.text = ""; logoChooser.pick("brand") }
                    }
                    Button {
                        objectName: "clearLogoButton"
                        visible: vm.hasLogo
                        flat: true
                        Layout.preferredHeight: 44
                        text: "حذف"
                        Accessible.name: "حذف اللوجو"
                        contentItem: Label {
                            text: "حذف"
                            font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold
                            color: Theme.danger
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                        }
                        onClicked: vm.clearLogo()
                    }
                }
                FieldError { id: logoError; objectName: "logoError" }
                AppTextField {
                    id: nameField
                    objectName: "businessNameField"
                    label: "اسم النشاط"
                    text: vm.businessName
                    onEdited: (text) => vm.businessName = text
                }
                FieldError { objectName: "nameError"; Layout.topMargin: -6; text: vm.nameError }
                AppTextField {
                    label: "اسم الفرع أو نقطة البيع"
                    text: vm.branchName
                    onEdited: (text) => vm.branchName = text
                }
                AppTextArea {
                    label: "العنوان"
                    lines: 2
                    text: vm.address
                    onEdited: (text) => vm.address = text
                }

                SettingsSection { text: "بيانات التواصل والضرائب" }
                AppTextField {
                    label: "رقم الهاتف"
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                    text: vm.phone
                    onEdited: (text) => vm.phone = text
                }
                AppTextField {
                    label: "البريد الإلكتروني"
                    inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                    text: vm.email
                    onEdited: (text) => vm.email = text
                }
                AppTextField {
                    label: "الرقم الضريبي"
                    text: vm.taxNumber
                    onEdited: (text) => vm.taxNumber = text
                }
                AppTextField {
                    label: "السجل التجاري"
                    text: vm.commercialRegister
                    onEdited: (text) => vm.commercialRegister = text
                }

                SettingsSection { text: "تفاصيل الفاتورة والدفع" }
                LabeledSwitch {
                    objectName: "showLogoSwitch"
                    title: "إظهار اللوجو في الفاتورة"
                    switchedOn: vm.showLogoOnReceipt
                    onToggled: (on) => vm.showLogoOnReceipt = on
                }
                AppTextArea {
                    label: "نص أعلى الفاتورة"
                    placeholderText: "مثلاً: أهلاً بكم"
                    lines: 2
                    text: vm.headerText
                    onEdited: (text) => vm.headerText = text
                }
                AppTextArea {
                    label: "معلومات الدفع"
                    placeholderText: "مثلاً: فودافون كاش / رقم الحساب / سياسة الدفع"
                    lines: 3
                    text: vm.paymentInfo
                    onEdited: (text) => vm.paymentInfo = text
                }
                AppTextArea {
                    label: "نص أسفل الفاتورة"
                    lines: 2
                    text: vm.footerText
                    onEdited: (text) => vm.footerText = text
                }

                FieldError { objectName: "errorText"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                PrimaryButton {
                    objectName: "saveButton"
                    Layout.topMargin: 6
                    text: "حفظ بيانات البراند"
                    iconName: "save"
                    busy: vm.saving
                    enabled: !vm.saving
                    onClicked: {
                        if (!vm.save() && vm.nameError !== "") flick.contentY = 0
                    }
                }
            }
        }
    }
}
