import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The cart discount: every edit applies at once; the square toggle switches
// percent / amount and clears; the clear button removes the discount.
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
        font.pixelSize: 14
        leftPadding: 40
        rightPadding: 36
        color: Theme.onSurface
        placeholderTextColor: Theme.hint
        // Follows the field's text when the cart changes it (not while typing).
        text: field.text
        onTextEdited: field.edit(text)
        onAccepted: field.edit(text)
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
        Label {
            objectName: "cartDiscountSuffix"
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 12
            text: field.suffix
            font.pixelSize: 13
            color: Theme.onSurfaceVariant
        }
    }
    Button {
        objectName: "cartDiscountToggle"
        Layout.preferredWidth: 44
        Layout.preferredHeight: 44
        text: field.suffix
        font.pixelSize: 13
        font.weight: Font.Bold
        ToolTip.text: field.toggleTooltip
        ToolTip.visible: hovered
        onClicked: field.toggleMode()
        background: Rectangle { radius: 10; color: Theme.secondaryContainer }
    }
    ToolButton {
        objectName: "cartDiscountClear"
        visible: field.canClear
        Layout.preferredWidth: 40
        Layout.preferredHeight: 40
        ToolTip.text: "إزالة الخصم"
        ToolTip.visible: hovered
        contentItem: AppIcon { name: "close"; size: 18; color: Theme.error }
        onClicked: field.clear()
    }
}
