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
        scroller.ScrollBar.vertical.position = 0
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
    width: Math.min(420, (parent ? parent.width : 420) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : 720) - 24)
    contentItem: ColumnLayout {
        spacing: 12
        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: fields.implicitHeight
            contentWidth: availableWidth
            clip: true
            // Room for the scroll bar, so it never covers the fields' edge.
            leftPadding: mirrored ? 12 : 0
            rightPadding: mirrored ? 0 : 12
            ColumnLayout {
                id: fields
                width: scroller.availableWidth
                spacing: 12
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
                    label: "السعر (اختياري)"
                    placeholderText: "ج.م"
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
        Label {
            objectName: "variantFormError"
            Layout.fillWidth: true
            visible: text !== ""
            text: form.errorText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            color: Theme.error
        }
        RowLayout {
            Layout.fillWidth: true
            Button { text: "إلغاء"; flat: true; implicitHeight: 48; onClicked: dialog.close() }
            Item { Layout.fillWidth: true }
            PrimaryButton {
                objectName: "saveVariantButton"
                Layout.fillWidth: false
                text: "حفظ"
                iconName: "check"
                busy: form.saving
                enabled: !form.saving
                onClicked: form.save()
            }
        }
    }
}
