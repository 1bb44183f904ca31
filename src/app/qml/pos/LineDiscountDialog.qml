import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Discount on one cart line, as a percentage or an amount.
AppDialog {
    id: dialog
    objectName: "lineDiscountDialog"
    property alias cart: form.cart
    property CartDiscountController controller

    function openFor(index) {
        if (!form.open(index)) return
        amount.text = form.initialText
        dialog.open()
    }

    title: form.title
    width: Math.min(400, (parent ? parent.width : 400) - 24)
    onOpened: amount.field.forceActiveFocus()

    LineDiscountForm { id: form; currencySymbol: ShopFormat.currencySymbol }

    contentItem: ColumnLayout {
        spacing: 12
        TabBar {
            id: modeBar
            objectName: "lineDiscountMode"
            Layout.fillWidth: true
            currentIndex: form.percentMode ? 0 : 1
            TabButton { objectName: "percentTab"; text: "نسبة %"; implicitHeight: 44; onClicked: form.percentMode = true }
            TabButton { text: "مبلغ"; implicitHeight: 44; onClicked: form.percentMode = false }
        }
        AppTextField {
            id: amount
            objectName: "lineDiscountField"
            label: form.fieldLabel
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            field.rightPadding: 16
            field.leftPadding: 44
            onAccepted: applyButton.clicked()
            Label {
                parent: amount.field
                anchors.verticalCenter: parent.verticalCenter
                LayoutMirroring.enabled: false  // the suffix sits at the field's far (left) end
                anchors.left: parent.left
                anchors.leftMargin: 14
                text: form.suffix
                color: Theme.onSurfaceVariant
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                text: "إلغاء"
                flat: true
                implicitHeight: 44
                onClicked: dialog.close()
            }
            Item { Layout.fillWidth: true }
            Button {
                objectName: "lineDiscountRemove"
                text: "إزالة"
                flat: true
                implicitHeight: 44
                onClicked: {
                    dialog.controller.removeLine(form.index)
                    dialog.close()
                }
            }
            Button {
                id: applyButton
                objectName: "lineDiscountApply"
                text: "تطبيق"
                highlighted: true
                implicitHeight: 44
                onClicked: {
                    dialog.controller.applyLine(form.index, form.percentMode, amount.text)
                    dialog.close()
                }
            }
        }
    }
}
