import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The sales route: search, categories and products beside the cart on wide
// windows; on narrow ones an app bar switches between products and cart.
Rectangle {
    id: root
    objectName: "posRoute"
    color: Theme.background
    // The cart area's content, given by whoever places this screen.
    property Component cartPanelComponent: null
    property alias viewModel: vm
    property alias searchField: search
    readonly property bool wide: vm.isWide(width)
    signal menuRequested()
    // The held invoices (open accounts, suspended invoices, saved orders).
    signal heldInvoicesRequested()

    // System back: the narrow cart view returns to the products first.
    function goBack() { return vm.goBack() }
    // The narrow layout's cart button: products or cart.
    function toggleCart() { vm.toggleCartView() }
    // The till's keys, listed.
    function showKeys() { keysHelp.open() }
    // As a tap on the product's card.
    function tapProduct(productId) { vm.tapProduct(Number(productId)) }
    function showMessage(text, kind) {
        messageBar.show(text, kind === PosScreenViewModel.Success ? "success"
                              : (kind === PosScreenViewModel.Warning ? "warning" : "error"))
    }

    PosScreenViewModel {
        id: vm
        cart: Bootstrap.cart
        businessType: Bootstrap.businessTypeName
        onMessage: (text, kind) => root.showMessage(text, kind)
        onVariantPickerRequested: picker.open()
    }

    // The cart panel beside the grid, once loaded.
    readonly property var cartPanel: cartLoader.status === Loader.Ready ? cartLoader.item : null

    // The till's keys, from the one table that the help lists. Shortcuts of
    // this screen are blocked while a dialog or the drawer is open.
    component TillShortcut: Shortcut {
        property string action
        sequences: TillKeys.sequences(action)
        enabled: root.visible
    }
    TillShortcut { action: "pay"; onActivated: if (root.cartPanel) root.cartPanel.pay() }
    TillShortcut { action: "customer"; onActivated: if (root.cartPanel) root.cartPanel.chooseCustomer() }
    TillShortcut { action: "hold"; onActivated: if (root.cartPanel) root.cartPanel.hold() }
    TillShortcut { action: "emptyCart"; onActivated: if (root.cartPanel) root.cartPanel.askToClear() }
    TillShortcut { action: "help"; onActivated: root.showKeys() }
    TillShortcut { action: "previousLine"; onActivated: vm.moveLineSelection(-1) }
    TillShortcut { action: "nextLine"; onActivated: vm.moveLineSelection(1) }
    TillShortcut {
        action: "search"
        onActivated: { vm.clearSearch(); search.forceActiveFocus() }
    }
    Shortcut {
        sequences: ["Escape"]
        enabled: root.visible && vm.query !== ""
        onActivated: vm.clearSearchIfAny()
    }

    // On the wide layout a scanner types into the search field: it holds the
    // keyboard, and keys typed before it was built reach it.
    readonly property bool keepsScans: root.wide && root.visible && !vm.cartViewShowing
    function followLayout() {
        if (root.width <= 0) return
        if (root.keepsScans) ScanKeeper.attach(search)
        else {
            ScanKeeper.detach(search)
            ScanKeeper.release()  // keys held for a field this layout does not show
        }
    }
    onKeepsScansChanged: followLayout()
    onWidthChanged: if (ScanKeeper.holding) followLayout()
    Component.onDestruction: ScanKeeper.detach(search)

    // Narrow app bar: title and the cart button with its count.
    Rectangle {
        id: appBar
        visible: !root.wide
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: visible ? 60 : 0
        color: Theme.appBarBackground
        Label {
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: vm.narrowTitle
            font.pixelSize: Theme.fontHeadline
            font.weight: Font.Bold
            color: Theme.onSurface
        }
        HeldInvoicesButton {
            objectName: "narrowHeldInvoicesButton"
            anchors.right: cartButton.left
            anchors.verticalCenter: parent.verticalCenter
        }
        ToolButton {
            id: cartButton
            objectName: "cartButton"
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 48; height: 48
            contentItem: AppIcon { name: vm.cartViewShowing ? "grid_view" : "shopping_cart"; color: Theme.onSurface }
            Accessible.name: vm.cartViewShowing ? "عرض المنتجات" : "عرض السلة"
            Accessible.description: vm.totalItems > 0 ? "في السلة " + vm.totalItems : ""
            onClicked: root.toggleCart()
            Rectangle {
                objectName: "cartBadge"
                visible: vm.totalItems > 0
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 2
                width: Math.max(20, badgeLabel.implicitWidth + 8)
                height: 20
                radius: 10
                color: Theme.danger
                Label {
                    id: badgeLabel
                    anchors.centerIn: parent
                    text: vm.totalItems
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.Bold
                    color: Theme.onDanger
                }
            }
        }
    }

    // Held invoices waiting here, counted on the button that lists them.
    HeldInvoicesCount {
        id: heldInvoices
    }
    component HeldInvoicesButton: ToolButton {
        objectName: "heldInvoicesButton"
        width: 48
        height: 48
        contentItem: AppIcon { name: "pause_circle_outline"; color: Theme.onSurface }
        ToolTip.visible: hovered
        ToolTip.text: "الفواتير المعلقة"
        Accessible.name: "الفواتير المعلقة"
        onClicked: root.heldInvoicesRequested()
        Rectangle {
            visible: heldInvoices.count > 0
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.margins: 2
            width: Math.max(20, heldCount.implicitWidth + 8)
            height: 20
            radius: 10
            color: Theme.primary
            Label {
                id: heldCount
                anchors.centerIn: parent
                text: heldInvoices.count
                font.pixelSize: Theme.fontCaption
                font.weight: Font.Bold
                color: Theme.onPrimary
            }
        }
    }

    // Products: search, categories, grid. Below 360 high it scrolls in a taller column.
    Flickable {
        id: productsArea
        visible: root.wide || !vm.cartViewShowing
        anchors.left: parent.left
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: root.wide ? root.width - separator.width - cartArea.width : root.width
        contentWidth: width
        contentHeight: vm.needsScroll(height) ? vm.scrolledHeight() : height
        interactive: contentHeight > height
        clip: true
        ColumnLayout {
            width: productsArea.width
            height: productsArea.contentHeight
            spacing: 0
            // Anchored, not a row layout: a row laid out while the window was
            // narrow (no menu button) kept the field over the button once widened.
            Item {
                Layout.fillWidth: true
                Layout.margins: 10
                Layout.bottomMargin: 4
                implicitHeight: search.implicitHeight
                ToolButton {
                    id: menuButton
                    objectName: "menuButton"
                    visible: root.wide
                    anchors.left: parent.left  // the start (right) edge: anchors are mirrored
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    contentItem: AppIcon { name: "menu"; color: Theme.onSurface }
                    ToolTip.visible: hovered
                    ToolTip.text: "القائمة"
                    Accessible.name: ToolTip.text
                    onClicked: root.menuRequested()
                }
                HeldInvoicesButton {
                    id: wideHeldButton
                    visible: root.wide
                    anchors.left: menuButton.right
                    anchors.verticalCenter: parent.verticalCenter
                }
                ToolButton {
                    id: keysButton
                    objectName: "tillKeysButton"
                    visible: root.wide
                    anchors.left: wideHeldButton.right
                    anchors.verticalCenter: parent.verticalCenter
                    width: 48
                    height: 48
                    focusPolicy: Qt.TabFocus
                    contentItem: AppIcon { name: "keyboard"; color: Theme.onSurface }
                    ToolTip.visible: hovered
                    ToolTip.text: "اختصارات لوحة المفاتيح (" + TillKeys.hint("help") + ")"
                    Accessible.name: "اختصارات لوحة المفاتيح"
                    Accessible.description: TillKeys.hint("help")
                    onClicked: root.showKeys()
                }
                SearchField {
                    id: search
                    objectName: "posSearch"
                    anchors.left: menuButton.visible ? keysButton.right : parent.left
                    anchors.leftMargin: menuButton.visible ? 8 : 0
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    hintText: vm.searchHint
                    // The camera scanner's code is looked up as a typed one.
                    onScanRequested: {
                        const page = Qt.createComponent("../scanner/BarcodeScannerScreen.qml")
                            .createObject(Overlay.overlay, { destroyWhenClosed: true })
                        page.codeRead.connect((code) => { vm.clearSearch(); vm.submitBarcode(code) })
                        page.open()
                    }
                    text: vm.searchText
                    onChanged: (value) => vm.setSearchText(value)
                    onSubmitted: (value) => vm.submitBarcode(value)
                    // Keys the till gives a meaning before the field types them.
                    Keys.onPressed: (event) => {
                        const outcome = vm.fieldKey(event.key, event.text, event.modifiers)
                        if (outcome === PosScreenViewModel.KeyShowsHelp) root.showKeys()
                        event.accepted = outcome !== PosScreenViewModel.KeyTyped
                    }
                }
            }
            CategoryFilterBar {
                objectName: "categoryBar"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                model: vm.categories
                selectedId: vm.categoryId
                onCategorySelected: (categoryId) => vm.categoryId = categoryId
            }
            ProductGrid {
                id: productGrid
                objectName: "productGrid"
                Layout.fillWidth: true
                Layout.fillHeight: true
                viewModel: vm
                highlightedIndex: vm.highlightedResult
                onProductTapped: (productId) => vm.tapProduct(productId)
            }
        }
    }

    // The 12-wide gap with its thin line between products and cart.
    Item {
        id: separator
        visible: root.wide
        anchors.left: productsArea.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: visible ? 12 : 0
        Rectangle {
            anchors.centerIn: parent
            width: 1
            height: parent.height - 24
            color: Theme.outlineVariant
        }
    }

    Item {
        id: cartArea
        objectName: "cartArea"
        visible: root.wide || vm.cartViewShowing
        anchors.right: parent.right
        anchors.top: appBar.bottom
        anchors.bottom: parent.bottom
        width: root.wide ? vm.cartPanelWidth(root.width) : root.width
        Loader {
            id: cartLoader
            objectName: "cartLoader"
            anchors.fill: parent
            sourceComponent: root.cartPanelComponent
        }
        Binding {
            target: cartLoader.item
            property: "showBack"
            value: !root.wide
            when: cartLoader.status === Loader.Ready  // never reads the value it writes
        }
        Binding {
            target: cartLoader.item
            property: "selectedLine"
            value: vm.selectedLine
            when: cartLoader.status === Loader.Ready
        }
        Connections {
            target: cartLoader.item
            ignoreUnknownSignals: true
            function onBackRequested() { vm.goBack() }
        }
    }

    VariantPickerDialog {
        id: picker
        objectName: "variantPicker"
        parent: Overlay.overlay
        title: vm.pickerTitle
        rows: vm.pickerRows
        onVariantChosen: (variantId) => vm.chooseVariant(variantId)
    }

    TillKeysHelp {
        id: keysHelp
        parent: Overlay.overlay
    }

    // Transient message at the bottom; a new one replaces the one on screen.
    MessageBar {
        id: messageBar
        objectName: "posMessageBar"
        anchors.horizontalCenter: productsArea.visible ? productsArea.horizontalCenter : parent.horizontalCenter
    }

    Component.onCompleted: followLayout()
}
