import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The one amount field: a labelled text field with, under it, the amount that
// will be stored as typed ("سيُسجَّل: 1.50 ج.م"), or why it is refused.
ColumnLayout {
    id: root
    property alias text: input.text
    property alias field: input.field
    property alias label: input.label
    property alias placeholderText: input.placeholderText
    // Cash counts set this to false: a negative amount is refused.
    property alias allowNegative: amount.allowNegative
    property alias decimalPlaces: amount.decimalPlaces
    property alias currencySymbol: amount.currencySymbol
    readonly property alias cents: amount.cents
    readonly property alias acceptable: amount.acceptable
    signal accepted()

    Layout.fillWidth: true
    spacing: 4

    AmountFieldModel {
        id: amount
        text: input.text
        currencySymbol: ShopFormat.currencySymbol
    }
    AppTextField {
        id: input
        // Every amount field hints the same way, with a point as the separator.
        placeholderText: "0.00"
        figures: true
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        // Screen readers hear the field's label, then what will be stored or why not.
        accessibleDescription: amount.problemText !== "" ? amount.problemText : amount.previewText
        onAccepted: root.accepted()
    }
    Label {
        objectName: "amountPreview"
        Layout.fillWidth: true
        text: amount.problemText !== "" ? amount.problemText : amount.previewText
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontSmall
        font.weight: amount.problemText !== "" ? Font.DemiBold : Font.Normal
        color: amount.problemText !== "" ? Theme.error : Theme.onSurfaceVariant
        Accessible.role: amount.problemText !== "" ? Accessible.AlertMessage : Accessible.StaticText
        Accessible.name: text
    }
}
