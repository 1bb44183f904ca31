import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The cart discount: what is typed applies on Enter or when the field is
// left, and the field then shows the discount the cart has; the square toggle
// switches percent / amount and clears; the clear button removes the discount.
RowLayout {
    id: root
    property alias controller: field.controller
    property alias currencySymbol: field.currencySymbol
    readonly property alias model: field

    spacing: 6

    CartDiscountField { id: field; focused: input.activeFocus }

    TextField {
        id: input
        objectName: "cartDiscountText"
        Layout.fillWidth: true
        implicitHeight: 44
        placeholderText: "الخصم"
        inputMethodHints: Qt.ImhFormattedNumbersOnly
        selectByMouse: true
        font.pixelSize: Theme.fontBody
        leftPadding: clearButton.visible ? 76 : 40
        rightPadding: 36
        color: Theme.onSurface
        placeholderTextColor: Theme.hint
        // Follows the field's text when the cart changes it (not while typing).
        text: field.text
        onTextEdited: field.edit(text)
        onAccepted: field.commit()
        Accessible.name: placeholderText
        background: Rectangle {
            radius: 10
            color: Theme.textFieldFill
            border.width: input.activeFocus ? 2 : 1
            border.color: input.activeFocus ? Theme.primary : Theme.outlineVariant
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            anchors.right: parent.right
            anchors.rightMargin: 10
            name: "local_offer"
            size: 18
            color: Theme.onSurfaceVariant
        }
        // The clear button and the suffix sit at the field's far (left) end.
        ToolButton {
            id: clearButton
            objectName: "cartDiscountClear"
            LayoutMirroring.enabled: false
            visible: field.canClear
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            width: 40
            height: 40
            ToolTip.text: "إزالة الخصم"
            ToolTip.visible: hovered
            Accessible.name: ToolTip.text
            contentItem: AppIcon { name: "close"; size: 18; color: Theme.error }
            onClicked: field.clear()
        }
        Label {
            objectName: "cartDiscountSuffix"
            LayoutMirroring.enabled: false
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: clearButton.visible ? clearButton.right : parent.left
            anchors.leftMargin: clearButton.visible ? 0 : 12
            text: field.suffix
            font.pixelSize: Theme.fontSmall
            color: Theme.onSurfaceVariant
        }
    }
    Button {
        objectName: "cartDiscountToggle"
        Layout.preferredWidth: 44
        Layout.preferredHeight: 44
        text: field.suffix
        padding: 0
        topInset: 0
        bottomInset: 0
        font.pixelSize: Theme.fontSmall
        font.weight: Font.Bold
        ToolTip.text: field.toggleTooltip
        ToolTip.visible: hovered
        Accessible.name: field.toggleTooltip
        onClicked: field.toggleMode()
        background: Rectangle { radius: 10; color: Theme.secondaryContainer }
    }
}
