import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A new coupon: its code, a percentage or an amount, and an optional link to
// a customer's phone or name. Nothing is saved while the code or the value
// is not acceptable.
AppDialog {
    id: dialog
    objectName: "couponDialog"
    property CouponSettingsViewModel vm
    property bool percent: true

    function start() {
        codeField.text = vm.draftCode
        dialog.percent = true
        valueField.text = "10"
        customerSearch.text = ""
        phoneField.text = ""
        nameField.text = ""
        body.scrollToTop()
        open()
    }
    function save() {
        if (vm.addCoupon(codeField.text, valueField.text, dialog.percent, phoneField.text, nameField.text)) close()
    }

    parent: Overlay.overlay
    title: "كوبون خصم جديد"
    preferredWidth: 440

    contentItem: DialogForm {
        id: body
        acceptText: "حفظ"
        acceptName: "couponSaveButton"
        onCancelClicked: dialog.close()
        onAcceptClicked: dialog.save()

        AppTextField {
            id: codeField
            objectName: "couponCodeField"
            label: "كود الكوبون"
            helpText: "يمكن أن يكون 4 إلى 8 أرقام حسب حجم العملاء"
            inputMethodHints: Qt.ImhDigitsOnly
        }
        TabBar {
            id: kindBar
            objectName: "couponKind"
            Layout.fillWidth: true
            currentIndex: dialog.percent ? 0 : 1
            TabButton { text: "نسبة %"; implicitHeight: 44; onClicked: dialog.percent = true }
            TabButton { objectName: "amountTab"; text: "مبلغ"; implicitHeight: 44; onClicked: dialog.percent = false }
        }
        SuffixField {
            id: valueField
            objectName: "couponValueField"
            figures: true
            label: dialog.percent ? "نسبة الخصم" : "قيمة الخصم"
            suffix: dialog.percent ? "%" : ShopFormat.currencySymbol
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        AppTextField {
            id: customerSearch
            objectName: "couponCustomerSearch"
            visible: !!dialog.vm && dialog.vm.hasCustomers
            label: "اختيار عميل مسجل (اختياري)"
            placeholderText: "اكتب اسم العميل أو رقمه"
        }
        Repeater {
            model: customerSearch.visible ? dialog.vm.customerChoices(customerSearch.text) : []
            delegate: ItemDelegate {
                required property var modelData
                Layout.fillWidth: true
                implicitHeight: 44
                text: modelData.label
                onClicked: {
                    nameField.text = modelData.name
                    phoneField.text = modelData.phone
                    customerSearch.text = ""
                }
            }
        }
        AppTextField {
            id: phoneField
            objectName: "couponPhoneField"
            label: "ربط برقم تلفون عميل (اختياري)"
            inputMethodHints: Qt.ImhDialableCharactersOnly
        }
        AppTextField {
            id: nameField
            objectName: "couponNameField"
            label: "ربط باسم عميل (اختياري)"
        }
    }
}
