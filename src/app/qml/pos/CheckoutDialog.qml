import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Checkout: the live cart's totals, the payment method and its inputs, and
// the pay button. A posted sale closes the dialog; a failure keeps it open
// with what was typed.
//
// It works from the keyboard alone: it opens in the amount received (the
// total, selected), a function key per method (the till's key table) moves to
// that method's first field, Enter in any field pays once the payment is
// complete, F12 or Ctrl+Enter too, and Escape goes back to the cart.
AppDialog {
    id: dialog
    objectName: "checkoutDialog"
    property CheckoutViewModel vm
    readonly property alias splitDialog: splitDialog
    readonly property alias dueDateDialog: dueDateDialog
    // The credit sale needs a customer: the cart panel opens its picker.
    signal customerRequested()

    function begin() {
        vm.start()
        dialog.open()
    }
    // Enter and the pay keys: only a complete payment is posted; otherwise
    // what is missing stays shown.
    function payIfComplete() {
        if (dialog.vm.canPay && !dialog.vm.processing) dialog.vm.pay()
    }
    function chooseMethod(code) {
        if (dialog.vm.processing) return
        dialog.vm.method = code
        focusMethodField()
    }
    // The keyboard to the chosen method's first field.
    function focusMethodField() {
        switch (dialog.vm.method) {
        case "cash":
            receivedField.field.forceActiveFocus()
            receivedField.field.selectAll()
            break
        case "card": cardReferenceField.field.forceActiveFocus(); break
        case "wallet": walletReferenceField.field.forceActiveFocus(); break
        case "split": openSplitButton.forceActiveFocus(Qt.TabFocusReason); break
        case "credit": paidNowField.field.forceActiveFocus(); break
        }
    }
    function requestCustomer() {
        // Held here while the picker is open: when it closes the keyboard comes back to it.
        paidNowField.field.forceActiveFocus()
        dialog.customerRequested()
    }
    // Scrolls the content so that the focused control is in sight (a short window).
    function reveal(item) {
        const flick = scroller.contentItem
        let inside = item
        while (inside && inside !== column) inside = inside.parent
        if (!inside || !flick || flick.contentHeight <= flick.height) return
        const top = item.mapToItem(column, 0, 0).y
        if (top < flick.contentY) flick.contentY = Math.max(0, top - 8)
        else if (top + item.height > flick.contentY + flick.height)
            flick.contentY = Math.min(flick.contentHeight - flick.height, top + item.height - flick.height + 8)
    }

    width: Math.min(520, (parent ? parent.width : 520) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 24)
    padding: 16
    header: null
    // Nested dialogs (split, due date, the customer picker) give the keyboard back here.
    focus: true
    closePolicy: dialog.vm && dialog.vm.processing ? Popup.NoAutoClose : Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onAboutToShow: dialog.focusMethodField()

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
            id: column
            width: scroller.availableWidth
            spacing: 12

            Connections {
                target: dialog.opened ? scroller.Window.window : null
                function onActiveFocusItemChanged() { dialog.reveal(scroller.Window.activeFocusItem) }
            }
            // Keys of the till's table, live only while this dialog is the one on top.
            Shortcut {
                sequences: TillKeys.sequences("pay")
                enabled: dialog.opened && !dialog.vm.processing
                onActivated: dialog.payIfComplete()
            }
            Shortcut {
                sequences: TillKeys.sequences("customer")
                enabled: dialog.opened && !dialog.vm.processing && dialog.vm.method === "credit"
                onActivated: dialog.requestCustomer()
            }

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
                    delegate: AbstractButton {
                        id: methodButton
                        required property var modelData
                        readonly property bool selected: dialog.vm.method === modelData.code
                        objectName: "method_" + modelData.code
                        width: 88
                        height: 72
                        enabled: !dialog.vm.processing
                        focusPolicy: Qt.StrongFocus
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.accessibleName
                        Accessible.checkable: true
                        Accessible.checked: selected
                        onClicked: dialog.chooseMethod(modelData.code)
                        Keys.onReturnPressed: dialog.chooseMethod(modelData.code)
                        Keys.onEnterPressed: dialog.chooseMethod(modelData.code)

                        Shortcut {
                            sequences: TillKeys.sequences(TillKeys.methodAction(methodButton.modelData.code))
                            enabled: dialog.opened && !dialog.vm.processing
                            onActivated: dialog.chooseMethod(methodButton.modelData.code)
                        }

                        background: Rectangle {
                            radius: 12
                            color: methodButton.selected ? Theme.primaryContainer : Theme.surfaceContainerLow
                            border.width: methodButton.selected || methodButton.activeFocus ? 2 : 1
                            border.color: methodButton.selected || methodButton.activeFocus ? Theme.primary : Theme.outlineVariant
                            // The keyboard's place, apart from the chosen method.
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -4
                                radius: 15
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.primary
                                visible: methodButton.activeFocus
                            }
                            Label {
                                objectName: "methodHint"
                                anchors.top: parent.top
                                anchors.right: parent.right  // the end corner
                                anchors.topMargin: 4
                                anchors.rightMargin: 6
                                text: methodButton.modelData.hint
                                font.pixelSize: Theme.fontCaption
                                color: Theme.onSurfaceVariant
                            }
                        }
                        contentItem: Item {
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
                    id: receivedField
                    objectName: "receivedField"
                    label: "المبلغ المدفوع"
                    placeholderText: "0.00"
                    suffix: dialog.vm.currencySymbol
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: dialog.vm.receivedText
                    onEdited: (t) => dialog.vm.receivedText = t
                    onAccepted: dialog.payIfComplete()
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

            // Card and wallet share the reference, a number and no amount.
            AppTextField {
                id: cardReferenceField
                objectName: "cardReferenceField"
                visible: dialog.vm.method === "card"
                label: "رقم مرجع العملية (اختياري)"
                inputMethodHints: Qt.ImhFormattedNumbersOnly
                text: dialog.vm.referenceText
                onEdited: (t) => dialog.vm.referenceText = t
                onAccepted: dialog.payIfComplete()
            }
            AppTextField {
                id: walletReferenceField
                objectName: "walletReferenceField"
                visible: dialog.vm.method === "wallet"
                label: "رقم مرجع المحفظة (اختياري)"
                text: dialog.vm.referenceText
                onEdited: (t) => dialog.vm.referenceText = t
                onAccepted: dialog.payIfComplete()
            }

            // Split
            ColumnLayout {
                Layout.fillWidth: true
                visible: dialog.vm.method === "split"
                spacing: 8
                Button {
                    id: openSplitButton
                    objectName: "openSplitButton"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    text: dialog.vm.splitButtonText
                    onClicked: splitDialog.openWith(dialog.vm.totalCents, dialog.vm.splitParts)
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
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
                    radius: 10
                    color: Theme.withAlpha(Theme.error, 0.1)
                    implicitHeight: warningRow.implicitHeight + 20
                    RowLayout {
                        id: warningRow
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
                        Button {
                            id: chooseCustomerButton
                            objectName: "chooseCustomerButton"
                            flat: true
                            implicitHeight: 40
                            text: "اختيار العميل"
                            Accessible.name: text + "، " + TillKeys.hint("customer")
                            onClicked: dialog.requestCustomer()
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            contentItem: RowLayout {
                                spacing: 6
                                Label {
                                    text: chooseCustomerButton.text
                                    font.pixelSize: Theme.fontBody
                                    font.weight: Font.DemiBold
                                    color: Theme.primary
                                }
                                Label {
                                    objectName: "customerHint"
                                    text: TillKeys.hint("customer")
                                    font.pixelSize: Theme.fontCaption
                                    color: Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
                SuffixField {
                    id: paidNowField
                    objectName: "paidNowField"
                    label: "دفعة مقدمة اختيارية"
                    placeholderText: "0.00"
                    suffix: dialog.vm.currencySymbol
                    inputMethodHints: Qt.ImhFormattedNumbersOnly
                    text: dialog.vm.paidNowText
                    onEdited: (t) => dialog.vm.paidNowText = t
                    onAccepted: dialog.payIfComplete()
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
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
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
                onClicked: dialog.payIfComplete()
                Keys.onReturnPressed: dialog.payIfComplete()
                Keys.onEnterPressed: dialog.payIfComplete()
            }
        }
    }

    SplitPaymentDialog {
        id: splitDialog
        parent: Overlay.overlay
        onConfirmed: (parts) => {
            dialog.vm.splitParts = parts
            // Complete: the keyboard waits on the pay button, whose Enter pays.
            if (dialog.vm.canPay) payButton.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    DueDateDialog {
        id: dueDateDialog
        parent: Overlay.overlay
        onPicked: (chosen) => dialog.vm.setDueDate(chosen)
    }
}
