import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Tax, the cashier's discount limit, invoice prefix, currency and the stock
// and customer rules of a sale.
Rectangle {
    id: root
    color: Theme.background
    property alias vm: vm
    // Opened from the settings hub: a back button in the title bar.
    property bool showBack: false
    signal backRequested()
    signal saved(string message)

    SalesSettingsViewModel {
        auth: Bootstrap.auth
        id: vm
        onFinished: (ok, message) => { if (ok) root.saved(message) }
    }
    Component.onCompleted: vm.load()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            title: "إعدادات المبيعات"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: form.implicitHeight + 40
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: form
                width: Math.min(720, root.width - 32)
                x: (root.width - width) / 2
                y: 16
                spacing: 12

                LabeledSwitch {
                    objectName: "taxSwitch"
                    title: "تفعيل الضريبة"
                    subtitle: "عند الإيقاف لن تظهر الضريبة في نقطة البيع ولن تدخل في الإجمالي."
                    switchedOn: vm.taxEnabled
                    onToggled: (on) => vm.taxEnabled = on
                }
                SuffixField {
                    objectName: "taxRateField"
                    label: "نسبة الضريبة %"
                    suffix: "%"
                    figures: true
                    enabled: vm.taxEnabled
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: vm.taxRate
                    onEdited: (text) => vm.taxRate = text
                }
                LabeledSwitch {
                    objectName: "taxIncludedSwitch"
                    title: "الضريبة متضمنة في السعر"
                    enabled: vm.taxEnabled
                    switchedOn: vm.taxIncluded
                    onToggled: (on) => vm.taxIncluded = on
                }
                SuffixField {
                    label: "الحد الأقصى لخصم الكاشير %"
                    suffix: "%"
                    figures: true
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: vm.maxCashierDiscount
                    onEdited: (text) => vm.maxCashierDiscount = text
                }
                AppTextField {
                    label: "بادئة رقم الفاتورة"
                    text: vm.invoicePrefix
                    onEdited: (text) => vm.invoicePrefix = text
                }
                AppTextField {
                    label: "رمز العملة"
                    text: vm.currencySymbol
                    onEdited: (text) => vm.currencySymbol = text
                }
                AppTextField {
                    objectName: "decimalPlacesField"
                    label: "عدد الخانات العشرية"
                    inputMethodHints: Qt.ImhDigitsOnly
                    validator: RegularExpressionValidator { regularExpression: /[0-9]*/ }
                    text: vm.decimalPlaces
                    onEdited: (text) => vm.decimalPlaces = text
                }
                LabeledSwitch {
                    title: "السماح بالمخزون السالب"
                    switchedOn: vm.allowNegativeStock
                    onToggled: (on) => vm.allowNegativeStock = on
                }
                // What the shop's scale prints on its labels (codes starting 20–29).
                Label {
                    Layout.topMargin: 6
                    text: "ملصقات الميزان"
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Repeater {
                    model: vm.scaleLabelChoices
                    delegate: RadioButton {
                        required property var modelData
                        objectName: "scaleLayout_" + modelData.code
                        Layout.fillWidth: true
                        text: modelData.label
                        checked: vm.scaleLabelLayout === modelData.code
                        onClicked: vm.scaleLabelLayout = modelData.code
                        Accessible.name: text
                        Accessible.description: modelData.detail
                    }
                }
                Label {
                    Layout.fillWidth: true
                    visible: text !== ""
                    text: vm.scaleLabelDetail
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontSmall
                    color: Theme.onSurfaceVariant
                }
                LabeledSwitch {
                    title: "طلب العميل عند البيع"
                    switchedOn: vm.requireCustomer
                    onToggled: (on) => vm.requireCustomer = on
                }
                FieldError { objectName: "errorText"; text: vm.errorText; font.pixelSize: Theme.fontBody }
                PrimaryButton {
                    objectName: "saveButton"
                    Layout.topMargin: 6
                    text: "حفظ"
                    iconName: "save"
                    busy: vm.saving
                    enabled: !vm.saving
                    onClicked: vm.save()
                }
            }
        }
    }
}
