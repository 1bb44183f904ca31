import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The cart of the sales screen: who it is for, its lines, its totals and the
// way to checkout. Everything it shows comes from the one cart of the run.
Rectangle {
    id: root
    objectName: "cartPanel"
    property bool showBack: false
    // The line the sales screen's keys act on; -1 for none.
    property int selectedLine: -1
    signal backRequested()
    signal customerChangeRequested()
    signal notesRequested(int index)

    readonly property alias panel: panelVm
    readonly property alias checkout: checkoutVm
    readonly property alias holder: holdVm
    readonly property alias discounts: discountsVm
    readonly property alias messageBar: messageBar
    readonly property alias checkoutDialog: checkoutDialog
    readonly property alias lineDiscountDialog: lineDiscountDialog
    readonly property alias clearDialog: clearDialog

    function showMessage(text, kind) { messageBar.show(text, kind) }
    // The pay button's action; with an empty cart there is nothing to pay.
    function pay() { if (!panelVm.isEmpty) checkoutDialog.begin() }
    // The keyboard's ways to the other actions, as their buttons do them.
    function hold() { if (panelVm.canHold && !holdVm.holding) holdVm.hold() }
    function chooseCustomer() { root.customerChangeRequested() }
    function askToClear() { if (!panelVm.isEmpty) clearDialog.open() }
    onSelectedLineChanged: if (selectedLine >= 0) linesView.positionViewAtIndex(selectedLine, ListView.Contain)

    color: Theme.surface

    CartPanelViewModel { id: panelVm; cart: Bootstrap.cart; businessType: Bootstrap.businessTypeName }
    CartDiscountController {
        id: discountsVm
        cart: Bootstrap.cart
        auth: Bootstrap.auth
        onFinished: (ok, message) => { if (!ok) root.showMessage(message, "error") }
    }
    CheckoutViewModel {
        id: checkoutVm
        cart: Bootstrap.cart
        auth: Bootstrap.auth
        printProgress: Bootstrap.printProgress
        printingService: Bootstrap.printingService
        businessType: Bootstrap.businessTypeName
        onFinished: (ok, message) => root.showMessage(message, ok ? "success" : "error")
        onPrintWarning: (message) => root.showMessage(message, "warning")
    }

    CartHoldViewModel {
        id: holdVm
        cart: Bootstrap.cart
        auth: Bootstrap.auth
        printProgress: Bootstrap.printProgress
        printingService: Bootstrap.printingService
        businessType: Bootstrap.businessTypeName
        onFinished: (ok, message) => root.showMessage(message, ok ? "success" : "error")
        onPrintWarning: (message) => root.showMessage(message, "warning")
    }

    // On a short panel everything scrolls inside a fixed height.
    readonly property bool compact: height < 520
    Flickable {
        id: scroller
        anchors.fill: parent
        clip: true
        interactive: root.compact
        contentWidth: width
        contentHeight: root.compact ? (panelVm.isEmpty ? 360 : 616) : height
        ScrollBar.vertical: ScrollBar { policy: root.compact ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        ColumnLayout {
            width: scroller.width
            height: scroller.contentHeight
            spacing: 0

            // Header
            RowLayout {
                Layout.fillWidth: true
                Layout.margins: 12
                spacing: 8
                ToolButton {
                    objectName: "cartBack"
                    visible: root.showBack
                    Layout.preferredWidth: 44
                    Layout.preferredHeight: 44
                    contentItem: AppIcon { name: "arrow_forward"; size: 22 }
                    Accessible.name: "رجوع إلى المنتجات"
                    onClicked: root.backRequested()
                }
                AppIcon { name: "shopping_cart"; color: Theme.primary }
                Label {
                    Layout.fillWidth: true
                    text: "سلة المشتريات"
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                Rectangle {
                    visible: panelVm.itemsCountText !== ""
                    implicitWidth: countLabel.implicitWidth + 16
                    implicitHeight: 28
                    radius: 14
                    color: Theme.primaryContainer
                    Label {
                        id: countLabel
                        objectName: "cartItemsCount"
                        anchors.centerIn: parent
                        text: panelVm.itemsCountText
                        font.pixelSize: Theme.fontSmall
                        font.weight: Font.DemiBold
                        color: Theme.onPrimaryContainer
                    }
                }
            }

            // A receipt that printed nowhere, or kitchen lines without a printer.
            PrinterSetupNotice {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                Layout.bottomMargin: visible ? 8 : 0
            }

            // Customer
            Rectangle {
                Layout.fillWidth: true
                Layout.leftMargin: 12
                Layout.rightMargin: 12
                implicitHeight: customerRow.implicitHeight + 16
                radius: 12
                color: Theme.surfaceContainerLow
                RowLayout {
                    id: customerRow
                    anchors.fill: parent
                    anchors.margins: 8
                    spacing: 8
                    AppIcon {
                        name: panelVm.hasDelivery ? "delivery_dining" : "person_outline"
                        color: Theme.primary
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 0
                        Label {
                            objectName: "cartCustomerName"
                            Layout.fillWidth: true
                            text: panelVm.customerName
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontBody
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        Label {
                            objectName: "cartCustomerDetails"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: panelVm.customerDetails
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontCaption
                            color: Theme.onSurfaceVariant
                        }
                    }
                    Button {
                        objectName: "changeCustomerButton"
                        text: "تغيير"
                        flat: true
                        implicitHeight: 40
                        Accessible.name: "تغيير العميل"
                        Accessible.description: TillKeys.hint("customer")
                        onClicked: root.customerChangeRequested()
                    }
                    KeyHint { text: TillKeys.hint("customer"); ink: Theme.primary }
                }
            }

            Label {
                objectName: "cartTable"
                Layout.fillWidth: true
                Layout.leftMargin: 16
                Layout.rightMargin: 16
                Layout.topMargin: 6
                visible: text !== ""
                text: panelVm.tableText
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }

            // Lines
            ListView {
                id: linesView
                objectName: "cartLines"
                Layout.fillWidth: true
                Layout.fillHeight: true
                Layout.topMargin: 8
                visible: !panelVm.isEmpty
                clip: true
                spacing: 8
                leftMargin: 12
                rightMargin: 12
                model: panelVm.lines
                // The newest line is at the bottom: keep it in sight as lines are added.
                // (The panel may be gone by the time the call runs.)
                onCountChanged: Qt.callLater(() => { if (linesView) linesView.positionViewAtEnd() })
                delegate: CartItemTile {
                    width: linesView.width - 24
                    selected: index === root.selectedLine
                    onRemoveRequested: (i) => panelVm.removeLine(i)
                    onDecreaseRequested: (i) => panelVm.decrease(i)
                    onIncreaseRequested: (i) => panelVm.increase(i)
                    onNotesRequested: (i) => root.notesRequested(i)
                    onDiscountRequested: (i) => lineDiscountDialog.openFor(i)
                    onRemoveDiscountRequested: (i) => discountsVm.removeLine(i)
                }
            }
            Item {
                objectName: "cartEmpty"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: panelVm.isEmpty
                Column {
                    anchors.centerIn: parent
                    width: parent.width - 24
                    spacing: 6
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "remove_shopping_cart"
                        size: 56
                        color: Theme.hint
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "السلة فارغة"
                        font.pixelSize: Theme.fontSubtitle
                        font.weight: Font.DemiBold
                        color: Theme.onSurfaceVariant
                    }
                    Label {
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "اضغط على المنتجات لإضافتها"
                        font.pixelSize: Theme.fontSmall
                        color: Theme.hint
                    }
                }
            }

            // Totals
            Rectangle {
                Layout.fillWidth: true
                visible: !panelVm.isEmpty
                implicitHeight: totals.implicitHeight + 24
                color: Theme.surfaceContainerLow
                ColumnLayout {
                    id: totals
                    anchors.fill: parent
                    anchors.margins: 12
                    spacing: 6

                    component TotalRow: RowLayout {
                        property string label
                        property string value
                        property color valueColor: Theme.onSurface
                        property bool strong: false
                        Layout.fillWidth: true
                        Label {
                            Layout.fillWidth: true
                            text: parent.label
                            font.pixelSize: parent.strong ? Theme.fontSubtitle : Theme.fontBody
                            font.weight: parent.strong ? Font.Bold : Font.Normal
                            color: Theme.onSurfaceVariant
                        }
                        Label {
                            text: parent.value
                            font.pixelSize: parent.strong ? Theme.fontTitle : Theme.fontBody
                            font.weight: parent.strong ? Font.Bold : Font.DemiBold
                            color: parent.valueColor
                        }
                    }

                    Rectangle {
                        objectName: "heldInvoiceChip"
                        visible: panelVm.heldInvoiceText !== ""
                        implicitWidth: heldLabel.implicitWidth + 20
                        implicitHeight: 30
                        radius: 15
                        color: Theme.secondaryContainer
                        Label {
                            id: heldLabel
                            anchors.centerIn: parent
                            text: panelVm.heldInvoiceText
                            font.pixelSize: Theme.fontSmall
                            color: Theme.onSecondaryContainer
                        }
                    }
                    TotalRow { objectName: "subtotalRow"; label: "المجموع الفرعي"; value: panelVm.subtotalText }
                    CartDiscountInput {
                        Layout.fillWidth: true
                        visible: panelVm.settingsLoaded
                        controller: discountsVm
                        currencySymbol: panelVm.currencySymbol
                    }
                    TotalRow {
                        visible: panelVm.itemsDiscountText !== ""
                        label: "خصم الأصناف"; value: panelVm.itemsDiscountText; valueColor: Theme.error
                    }
                    TotalRow {
                        objectName: "cartDiscountRow"
                        visible: panelVm.cartDiscountText !== ""
                        label: "الخصم"; value: panelVm.cartDiscountText; valueColor: Theme.error
                    }
                    TotalRow {
                        objectName: "taxRow"
                        visible: panelVm.taxLabel !== ""
                        label: panelVm.taxLabel; value: panelVm.taxText
                    }
                    Rectangle { Layout.fillWidth: true; height: 1; color: Theme.outlineVariant }
                    TotalRow {
                        objectName: "totalRow"
                        label: "الإجمالي"; value: panelVm.totalText; valueColor: Theme.primary; strong: true
                    }
                    PrimaryButton {
                        objectName: "holdCartButton"
                        implicitHeight: 48
                        text: panelVm.holdButtonText
                        keyHint: TillKeys.hint("hold")
                        iconName: "pause_circle_outline"
                        fill: Theme.secondaryContainer
                        ink: Theme.onSecondaryContainer
                        enabled: panelVm.canHold && !holdVm.holding
                        busy: holdVm.holding
                        onClicked: holdVm.hold()
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        PrimaryButton {
                            objectName: "clearCartButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            text: "إلغاء"
                            keyHint: TillKeys.hint("emptyCart")
                            iconName: "close"
                            fill: Theme.surfaceContainerHighest
                            ink: Theme.error
                            onClicked: clearDialog.open()
                        }
                        PrimaryButton {
                            objectName: "payCartButton"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            text: "دفع"
                            keyHint: TillKeys.hint("pay")
                            iconName: "payments"
                            onClicked: root.pay()
                        }
                    }
                }
            }
        }
    }

    // Receipts keep printing after the sale has emptied the cart.
    Rectangle {
        objectName: "printProgressLine"
        visible: Bootstrap.printProgress.busy
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 64
        z: 5
        width: progressRow.implicitWidth + 24
        height: 36
        radius: 18
        color: Theme.surfaceContainerHighest
        Row {
            id: progressRow
            anchors.centerIn: parent
            spacing: 8
            BusyIndicator { width: 20; height: 20; running: parent.parent.visible }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: Bootstrap.printProgress.statusText
                font.pixelSize: Theme.fontSmall
                color: Theme.onSurface
            }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: 12
    }

    ConfirmDialog {
        id: clearDialog
        objectName: "clearCartDialog"
        parent: Overlay.overlay
        title: "إلغاء السلة"
        text: "هل أنت متأكد من إلغاء السلة الحالية؟"
        confirmText: "إلغاء السلة"
        confirmName: "confirmClearCart"
        cancelText: "تراجع"
        onConfirmed: panelVm.clearCart()
    }
    LineDiscountDialog {
        id: lineDiscountDialog
        parent: Overlay.overlay
        cart: Bootstrap.cart
        controller: discountsVm
    }
    DiscountApprovalDialog {
        parent: Overlay.overlay
        controller: discountsVm
    }
    CheckoutDialog {
        id: checkoutDialog
        parent: Overlay.overlay
        vm: checkoutVm
        onCustomerRequested: customerDialog.open()
    }

    // The customer of the sale (delivery customer, gym member) and a line's notes.
    CustomerPickerDialog { id: customerDialog }
    QuickNotesDialog { id: quickNotesDialog }
    onCustomerChangeRequested: customerDialog.open()
    onNotesRequested: (index) => quickNotesDialog.openFor(index)
}
