import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// "الأجهزة والشبكة المحلية": this device's role, the primary's address and
// the pairing key, the sync switches, the sync actions by hand and this
// machine's addresses.
Rectangle {
    id: root
    objectName: "deviceNetworkScreen"
    color: Theme.background
    property alias vm: vm
    property bool showBack: false
    signal backRequested()

    DeviceNetworkViewModel {
        id: vm
        objectName: "deviceNetworkViewModel"
        auth: Bootstrap.auth
        service: Bootstrap.syncService
        onTold: (message, kind) => messageBar.show(message, kind)
        onSetupSaved: (businessToo) => {
            Bootstrap.invalidateDeviceSetup()
            if (businessToo) Bootstrap.invalidateBusinessSetup()
        }
    }
    Component.onCompleted: vm.load()

    // A tonal button of the sync actions.
    component ActionButton: PrimaryButton {
        fill: Theme.secondaryContainer
        ink: Theme.onSecondaryContainer
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            title: "الأجهزة والشبكة المحلية"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }
        Flickable {
            id: flick
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 40
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: column
                width: Math.min(720, root.width - 32)
                x: (root.width - width) / 2
                y: 16
                spacing: 12

                SectionCard {
                    title: "وضع الجهاز"
                    spacing: 12
                    RowLayout {
                        objectName: "modeChoice"
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: [{ secondary: false, label: "رئيسي", icon: "dns" },
                                    { secondary: true, label: "مصاحب", icon: "devices" }]
                            delegate: AbstractButton {
                                id: choice
                                required property var modelData
                                readonly property bool chosen: vm.secondary === modelData.secondary
                                objectName: modelData.secondary ? "secondaryChoice" : "primaryChoice"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                implicitHeight: 56
                                focusPolicy: Qt.StrongFocus
                                Accessible.role: Accessible.RadioButton
                                Accessible.checkable: true
                                Accessible.checked: chosen
                                Accessible.name: modelData.label
                                Keys.onPressed: event => FocusMarkRules.pressOnEnter(choice, event)
                                onClicked: vm.secondary = modelData.secondary
                                background: Rectangle {
                                    radius: 12
                                    color: choice.chosen ? Theme.primaryContainer : Theme.surfaceContainerLow
                                    border.width: choice.chosen ? 2 : 1
                                    border.color: choice.chosen ? Theme.primary : Theme.outlineVariant
                                }
                                contentItem: RowLayout {
                                    spacing: 8
                                    Item { Layout.fillWidth: true }
                                    AppIcon {
                                        name: choice.chosen ? "check_circle" : choice.modelData.icon
                                        size: 22
                                        color: choice.chosen ? Theme.primary : Theme.onSurfaceVariant
                                    }
                                    Label {
                                        text: choice.modelData.label
                                        font.pixelSize: Theme.fontBodyLarge
                                        font.weight: choice.chosen ? Font.Bold : Font.Normal
                                        color: Theme.onSurface
                                    }
                                    Item { Layout.fillWidth: true }
                                }
                            }
                        }
                    }
                    AppTextField {
                        objectName: "deviceNameField"
                        label: "اسم الجهاز"
                        text: vm.deviceName
                        onEdited: (text) => vm.deviceName = text
                    }
                    AppTextField {
                        objectName: "hostField"
                        label: vm.hostLabel
                        helpText: vm.hostHelp
                        placeholderText: "192.168.1.10"
                        figures: true
                        inputMethodHints: Qt.ImhPreferNumbers | Qt.ImhNoPredictiveText
                        text: vm.host
                        onEdited: (text) => vm.host = text
                    }
                    AppTextField {
                        objectName: "portField"
                        label: "منفذ المزامنة المحلي"
                        placeholderText: "8787"
                        figures: true
                        inputMethodHints: Qt.ImhDigitsOnly
                        text: vm.port
                        onEdited: (text) => vm.port = text
                    }
                    // The primary shows its key; a companion is given it.
                    Label {
                        visible: !vm.secondary
                        text: "مفتاح الربط"
                        font.pixelSize: Theme.fontBody
                        font.weight: Font.DemiBold
                        color: Theme.onSurfaceVariant
                    }
                    RowLayout {
                        visible: !vm.secondary
                        Layout.fillWidth: true
                        spacing: 8
                        Label {
                            objectName: "pairingKeyText"
                            Layout.fillWidth: true
                            text: "\u2066" + vm.pairingKey + "\u2069"
                            // One line: a wrapped key is easy to misread.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Theme.fontCaption
                            horizontalAlignment: Text.AlignLeft
                            font.family: Theme.numberFontFamily
                            font.pixelSize: Theme.fontBodyLarge
                            font.weight: Font.Bold
                            color: Theme.onSurface
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "مفتاح الربط " + vm.pairingKey
                        }
                        Button {
                            objectName: "copyKeyButton"
                            text: "نسخ"
                            flat: true
                            Accessible.name: "نسخ مفتاح الربط"
                            Keys.onPressed: event => FocusMarkRules.pressOnEnter(this, event)
                            onClicked: vm.copyPairingKey()
                        }
                    }
                    Label {
                        visible: !vm.secondary
                        Layout.fillWidth: true
                        text: "اكتبه في الجهاز المصاحب مع عنوان IP هذا الجهاز."
                        elide: Text.ElideRight
                        font.pixelSize: Theme.fontCaption
                        color: Theme.onSurfaceVariant
                    }
                    AppTextField {
                        objectName: "primaryKeyField"
                        visible: vm.secondary
                        label: "مفتاح الربط"
                        helpText: "كما يظهر في إعدادات الجهاز الرئيسي."
                        placeholderText: "xxxx-xxxx-xxxx-xxxx-xxxx-xxxx-xxxx-xxxx"
                        figures: true
                        inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        text: vm.primaryKey
                        onEdited: (text) => vm.primaryKey = text
                    }
                    FieldError { visible: vm.secondary; text: vm.primaryKeyError }
                }

                SectionCard {
                    title: "المزامنة"
                    spacing: 10
                    LabeledSwitch {
                        objectName: "syncSwitch"
                        title: "تفعيل المزامنة المحلية"
                        subtitle: "تعمل على نفس الراوتر أو السويتش بدون إنترنت. الرئيسي يفتح الخدمة، والمصاحب يسحب نفس المنتجات والفئات والإعدادات الأساسية."
                        switchedOn: vm.syncEnabled
                        onToggled: (on) => vm.syncEnabled = on
                    }
                    LabeledSwitch {
                        objectName: "offlineSwitch"
                        title: "حفظ مؤقت عند غياب الرئيسي"
                        subtitle: "المصاحب يقدر يحتفظ بالتغييرات محليا ثم يرسلها للرئيسي عند رجوعه."
                        switchedOn: vm.offlineQueueEnabled
                        onToggled: (on) => vm.offlineQueueEnabled = on
                    }
                    LabeledSwitch {
                        objectName: "acceptPushesSwitch"
                        visible: !vm.secondary
                        title: "قبول التعديلات من الأجهزة المصاحبة"
                        subtitle: "عند التفعيل يستبدل إرسال جهاز مصاحب كتالوج هذا الجهاز كله."
                        switchedOn: vm.acceptPushes
                        onToggled: (on) => vm.acceptPushes = on
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        Label {
                            text: "آخر مزامنة"
                            font.pixelSize: Theme.fontBody
                            color: Theme.onSurfaceVariant
                        }
                        Label {
                            objectName: "lastSyncText"
                            Layout.fillWidth: true
                            text: vm.lastSyncText
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: Theme.fontBodyLarge
                            font.family: Theme.numberFontFamily
                            color: Theme.onSurface
                        }
                    }
                    Rectangle {
                        objectName: "statusBox"
                        visible: vm.statusMessage !== ""
                        Layout.fillWidth: true
                        implicitHeight: statusText.implicitHeight + 24
                        radius: 12
                        color: vm.statusIsError ? Theme.errorContainer : Theme.primaryContainer
                        Label {
                            id: statusText
                            objectName: "statusText"
                            anchors.fill: parent
                            anchors.margins: 12
                            text: vm.statusMessage
                            wrapMode: Text.WordWrap
                            horizontalAlignment: Text.AlignLeft
                            font.pixelSize: Theme.fontBody
                            color: vm.statusIsError ? Theme.error : Theme.onPrimaryContainer
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                    }
                    ColumnLayout {
                        visible: vm.transferring
                        Layout.fillWidth: true
                        spacing: 4
                        ProgressBar {
                            objectName: "pullProgress"
                            Layout.fillWidth: true
                            from: 0
                            to: 1
                            value: Math.max(0, vm.progress)
                            indeterminate: vm.progress < 0
                            Accessible.name: vm.progressText
                        }
                        Label {
                            text: vm.progressText
                            font.pixelSize: Theme.fontCaption
                            color: Theme.onSurfaceVariant
                        }
                    }
                    PrimaryButton {
                        objectName: "saveRunButton"
                        text: "حفظ وتشغيل"
                        iconName: "save"
                        busy: vm.savingSetup
                        enabled: !vm.savingSetup
                        onClicked: vm.saveAndRun()
                    }
                    ActionButton {
                        objectName: "startPrimaryButton"
                        visible: !vm.secondary
                        text: "تشغيل الرئيسي"
                        iconName: "play_arrow"
                        busy: vm.checking
                        enabled: !vm.checking
                        onClicked: vm.startPrimary()
                    }
                    GridLayout {
                        visible: vm.secondary
                        Layout.fillWidth: true
                        columns: column.width >= 560 ? 3 : 1
                        columnSpacing: 8
                        rowSpacing: 8
                        ActionButton {
                            objectName: "testButton"
                            text: "اختبار الاتصال"
                            iconName: "wifi_tethering"
                            busy: vm.checking
                            enabled: !vm.checking
                            onClicked: vm.testConnection()
                        }
                        ActionButton {
                            objectName: "pullButton"
                            text: "سحب المنتجات"
                            iconName: "download"
                            busy: vm.transferring
                            enabled: !vm.transferring
                            onClicked: vm.pullProducts()
                        }
                        ActionButton {
                            objectName: "pushButton"
                            text: "إرسال تعديلاتي"
                            iconName: "upload"
                            busy: vm.transferring
                            enabled: !vm.transferring
                            onClicked: vm.pushChanges()
                        }
                    }
                }

                SectionCard {
                    title: "عناوين هذا الجهاز"
                    Label {
                        objectName: "noAddressText"
                        visible: vm.addresses.length === 0
                        Layout.fillWidth: true
                        text: "لم يتم العثور على عنوان شبكة محلي."
                        wrapMode: Text.WordWrap
                        font.pixelSize: Theme.fontBody
                        color: Theme.onSurfaceVariant
                    }
                    Repeater {
                        model: vm.addresses
                        delegate: RowLayout {
                            id: addressRow
                            required property string modelData
                            Layout.fillWidth: true
                            spacing: 12
                            Label {
                                Layout.fillWidth: true
                                text: "\u2066" + addressRow.modelData + "\u2069"
                                horizontalAlignment: Text.AlignLeft
                                font.family: Theme.numberFontFamily
                                font.pixelSize: Theme.fontBodyLarge
                                color: Theme.onSurface
                            }
                            Button {
                                objectName: "useAddress_" + addressRow.modelData
                                text: "استخدام"
                                flat: true
                                Accessible.name: "استخدام " + addressRow.modelData
                                Keys.onPressed: event => FocusMarkRules.pressOnEnter(this, event)
                                onClicked: vm.useAddress(addressRow.modelData)
                            }
                        }
                    }
                }
            }
        }
    }
    MessageBar {
        id: messageBar
        objectName: "networkMessageBar"
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
