import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Checkout: the live cart's totals, the payment method and its inputs, and
// the pay button. A posted sale closes the dialog; a failure keeps it open
// with what was typed.
AppDialog {
    id: dialog
    objectName: "checkoutDialog"
    property CheckoutViewModel vm
    readonly property alias splitDialog: splitDialog

    function begin() {
        vm.start()
        dialog.open()
    }

    width: Math.min(520, (parent ? parent.width : 520) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 24)
    padding: 16
    header: null

    Connections {
        target: dialog.vm
        function onFinished(ok) { if (ok) dialog.close() }
    }

    component MiniTotalRow: RowLayout {
        property string label
        property string value
        property color valueColor: Theme.onSurface
        property bool strong: false
        Layout.fillWidth: true
        Label {
            Layout.fillWidth: true
            text: parent.label
            font.pixelSize: parent.strong ? Theme.fontTitle : Theme.fontBody
            font.weight: parent.strong ? Font.Bold : Font.Normal
            color: Theme.onSurfaceVariant
        }
        Label {
            text: parent.value
            font.pixelSize: parent.strong ? Theme.fontHeadline : Theme.fontBody
            font.weight: parent.strong ? Font.Bold : Font.DemiBold
            color: parent.valueColor
        }
    }
    component NoticeBox: Rectangle {
        property string label
        property string value
        property color tone: Theme.success
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 10
        color: Theme.withAlpha(tone, 0.12)
        border.width: 1
        border.color: tone
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            Label { Layout.fillWidth: true; text: parent.parent.label; font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold; color: parent.parent.tone }
            Label { text: parent.parent.value; font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: parent.parent.tone }
        }
    }
    component SuffixField: AppTextField {
        id: sf
        property string suffix
        field.leftPadding: 48
        Label {
            parent: sf.field
            anchors.verticalCenter: parent.verticalCenter
            LayoutMirroring.enabled: false  // the suffix sits at the field's far (left) end
            anchors.left: parent.left
            anchors.leftMargin: 14
            text: sf.suffix
            color: Theme.onSurfaceVariant
        }
    }

    contentItem: ScrollView {
        id: scroller
        clip: true
        contentWidth: availableWidth
        ColumnLayout {
            width: scroller.availableWidth
            spacing: 12

            RowLayout {
                Layout.fillWidth: true
                AppIcon { name: "payment"; color: Theme.primary }
                Label {
                    Layout.fillWidth: true
                    text: "إتمام الدفع"
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                ToolButton {
                    objectName: "checkoutClose"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    enabled: !dialog.vm.processing
                    contentItem: AppIcon { name: "close"; size: 20 }
                    Accessible.name: "إغلاق"
                    onClicked: dialog.close()
                }
            }

            // Totals
            Rectangle {
                Layout.fillWidth: true
                implicitHeight: totalsColumn.implicitHeight + 24
                radius: 12
                color: Theme.surfaceContainer
                ColumnLayout {
                    id: totalsColumn
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 6
                    MiniTotalRow { label: "المجموع الفرعي"; value: dialog.vm.subtotalText }
                    MiniTotalRow {
                        visible: dialog.vm.discountText !== ""
                        label: "الخصم"; value: dialog.vm.discountText; valueColor: Theme.error
                    }
                    MiniTotalRow {
                        visible: dialog.vm.taxLabel !== ""
                        label: dialog.vm.taxLabel; value: dialog.vm.taxText
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.outlineVariant }
                    MiniTotalRow {
                        objectName: "checkoutTotal"
                        label: "الإجمالي المستحق"; value: dialog.vm.totalText; valueColor: Theme.primary; strong: true
                    }
                }
            }

            Label { text: "طريقة الدفع"; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onSurface }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: dialog.vm.methods
                    delegate: Rectangle {
                        id: methodButton
                        required property var modelData
                        readonly property bool selected: dialog.vm.method === modelData.code
                        objectName: "method_" + modelData.code
                        width: 88
                        height: 72
                        radius: 12
                        color: selected ? Theme.primaryContainer : Theme.surfaceContainerLow
                        border.width: selected ? 2 : 1
                        border.color: selected ? Theme.primary : Theme.outlineVariant
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label
                        Accessible.checkable: true
                        Accessible.checked: selected
                        Accessible.onPressAction: if (!dialog.vm.processing) dialog.vm.method = modelData.code
                        ColumnLayout {
                            anchors.centerIn: parent
                            spacing: 2
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: methodButton.modelData.icon
                                color: methodButton.selected ? Theme.primary : Theme.onSurfaceVariant
                            }
                            Label {
                                Layout.alignment: Qt.AlignHCenter
                                text: methodButton.modelData.label
                                font.pixelSize: Theme.fontSmall
                                font.weight: methodButton.selected ? Font.Bold : Font.Normal
                                color: Theme.onSurface
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: !dialog.vm.processing
                            onClicked: dialog.vm.method = methodButton.modelData.code
                        }
                    }
                }
            }

            // Cash
            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.vm.method === "cash"
                spacing: 8
                SuffixField {
                    objectName: "receivedField"
                    label: "المبلغ المدفوع"
                    placeholderText: "0.00"
                    suffix: dialog.vm.currencySymbol
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: dialog.vm.receivedText
                    onEdited: (t) => dialog.vm.receivedText = t
                    onAccepted: payButton.clicked()
                }
                NoticeBox {
                    objectName: "changeNotice"
                    visible: dialog.vm.changeText !== ""
                    label: "الباقي"; value: dialog.vm.changeText; tone: Theme.success
                }
                NoticeBox {
                    objectName: "shortfallNotice"
                    visible: dialog.vm.shortfallText !== ""
                    label: "المبلغ غير كاف"; value: dialog.vm.shortfallText; tone: Theme.error
                }
            }

            // Card and wallet share the reference.
            SuffixField {
                objectName: "cardReferenceField"
                visible: dialog.vm.method === "card"
                label: "رقم مرجع العملية (اختياري)"
                suffix: dialog.vm.currencySymbol
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: dialog.vm.referenceText
                onEdited: (t) => dialog.vm.referenceText = t
            }
            AppTextField {
                objectName: "walletReferenceField"
                visible: dialog.vm.method === "wallet"
                label: "رقم مرجع المحفظة (اختياري)"
                text: dialog.vm.referenceText
                onEdited: (t) => dialog.vm.referenceText = t
            }

            // Split
            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.vm.method === "split"
                spacing: 8
                Button {
                    objectName: "openSplitButton"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    text: dialog.vm.splitButtonText
                    onClicked: splitDialog.openWith(dialog.vm.totalCents, dialog.vm.splitParts)
                }
                MiniTotalRow { label: "المدفوع"; value: dialog.vm.splitPaidText }
                MiniTotalRow { label: "المتبقي"; value: dialog.vm.splitRemainingText; valueColor: Theme.warning }
            }

            // Credit
            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.vm.method === "credit"
                spacing: 8
                Rectangle {
                    objectName: "customerWarning"
                    Layout.fillWidth: true
                    visible: dialog.vm.customerMissing
                    implicitHeight: warningText.implicitHeight + 20
                    radius: 10
                    color: Theme.withAlpha(Theme.error, 0.1)
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 10
                        spacing: 8
                        AppIcon { name: "warning_amber"; size: 20; color: Theme.error }
                        Label {
                            id: warningText
                            Layout.fillWidth: true
                            text: "اختار عميل أولا عشان البيع الآجل يتسجل على حسابه."
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontSmall
                            color: Theme.error
                        }
                    }
                }
                SuffixField {
                    objectName: "paidNowField"
                    label: "دفعة مقدمة اختيارية"
                    placeholderText: "0.00"
                    suffix: dialog.vm.currencySymbol
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: dialog.vm.paidNowText
                    onEdited: (t) => dialog.vm.paidNowText = t
                }
                Button {
                    objectName: "dueDateButton"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    text: dialog.vm.dueDateButtonText
                    onClicked: {
                        dueDateDialog.from = dialog.vm.firstDueDate
                        dueDateDialog.to = dialog.vm.lastDueDate
                        dueDateDialog.openAt(dialog.vm.dueDatePickerStart)
                    }
                }
                NoticeBox {
                    objectName: "creditRemainingNotice"
                    label: "المتبقي على العميل"; value: dialog.vm.creditRemainingText; tone: Theme.warning
                }
            }

            Label {
                objectName: "checkoutError"
                Layout.fillWidth: true
                visible: text !== ""
                text: dialog.vm.errorText
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: Theme.error
            }

            PrimaryButton {
                id: payButton
                objectName: "payButton"
                text: dialog.vm.payButtonText
                iconName: "check_circle"
                busy: dialog.vm.processing
                enabled: dialog.vm.canPay
                onClicked: if (dialog.vm.canPay) dialog.vm.pay()
            }
        }
    }

    SplitPaymentDialog {
        id: splitDialog
        parent: Overlay.overlay
        onConfirmed: (parts) => dialog.vm.splitParts = parts
    }
    DueDateDialog {
        id: dueDateDialog
        parent: Overlay.overlay
        onPicked: (chosen) => dialog.vm.setDueDate(chosen)
    }
}
