import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Adds or edits one variant of a product. Stays open with the reason under
// the field when something cannot be saved.
AppDialog {
    id: dialog
    objectName: "variantDialog"
    property var productId: 0
    property alias form: form
    signal saved(string text)

    function begin(variantId) {
        form.open(Number(variantId))
        colorField.text = form.color
        sizeField.text = form.size
        unitField.text = form.unitLabel
        skuField.text = form.sku
        priceField.text = form.price
        quantityField.text = form.quantity
        multiplierField.text = form.multiplier
        body.scrollToTop()
        open()
    }

    VariantFormViewModel {
        id: form
        auth: Bootstrap.auth
        productId: Number(dialog.productId)
        onFinished: (ok, text) => { if (!ok) return
            dialog.close()
            dialog.saved(text)
        }
    }

    title: form.title
    preferredWidth: 420
    contentItem: DialogForm {
        id: body
        errorText: form.errorText
        errorName: "variantFormError"
        acceptText: "حفظ"
        acceptIcon: "check"
        acceptName: "saveVariantButton"
        busy: form.saving
        onCancelClicked: dialog.close()
        onAcceptClicked: form.save()
        AppTextField {
            id: colorField
            objectName: "variantColorField"
            label: "اللون (اختياري)"
            onEdited: (text) => form.color = text
        }
        FieldError { text: form.colorError; objectName: "variantColorError" }
        AppTextField {
            id: sizeField
            objectName: "variantSizeField"
            label: "المقاس (اختياري)"
            onEdited: (text) => form.size = text
        }
        FieldError { text: form.sizeError }
        AppTextField {
            id: unitField
            objectName: "variantUnitField"
            label: "وحدة البيع (اختياري)"
            helpText: "مثال: متر، سم، لفة، ماسورة 4 متر. تظهر في الليبول ونقطة البيع."
            onEdited: (text) => form.unitLabel = text
        }
        FieldError { text: form.unitLabelError }
        AppTextField {
            id: skuField
            objectName: "variantSkuField"
            label: "باركود/SKU المتغير (اختياري)"
            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhPreferLatin
            field.horizontalAlignment: Text.AlignLeft
            field.LayoutMirroring.enabled: false
            onEdited: (text) => form.sku = text
        }
        FieldError { text: form.skuError; objectName: "variantSkuError" }
        AppTextField {
            id: priceField
            objectName: "variantPriceField"
            figures: true
            label: "السعر (اختياري)"
            placeholderText: ShopFormat.currencySymbol
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onEdited: (text) => form.price = text
        }
        Label {
            objectName: "variantPriceLine"
            Layout.fillWidth: true
            text: form.priceError !== "" ? form.priceError : form.pricePreview
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSmall
            font.weight: form.priceError !== "" ? Font.DemiBold : Font.Normal
            color: form.priceError !== "" ? Theme.error : Theme.onSurfaceVariant
        }
        LabeledSwitch {
            objectName: "variantDeductSwitch"
            title: "يخصم من مخزون المنتج الأساسي"
            subtitle: "للماسورة أو اللفة التي تتباع كاملة أو قطاعي بدون تكرار نفس الصنف."
            switchedOn: form.deduct
            onToggled: (on) => form.deduct = on
        }
        AppTextField {
            id: multiplierField
            objectName: "variantMultiplierField"
            visible: form.deduct
            label: "معامل خصم المخزون"
            helpText: "لو المخزون الأساسي بالسم: متر = 100، ماسورة 4 متر = 400."
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator { bottom: 0 }
            onEdited: (text) => form.multiplier = text
        }
        FieldError { visible: form.deduct && text !== ""; text: form.multiplierError; objectName: "variantMultiplierError" }
        AppTextField {
            id: quantityField
            objectName: "variantQuantityField"
            visible: !form.deduct
            label: "الكمية لهذا المقاس/اللون"
            inputMethodHints: Qt.ImhDigitsOnly
            validator: IntValidator {}
            onEdited: (text) => form.quantity = text
        }
        FieldError { visible: !form.deduct && text !== ""; text: form.quantityError; objectName: "variantQuantityError" }
    }
}
