import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The sales screen on a wide window: a tapped card and a scanned code
// (digits typed into the search field, then Enter) both reach the cart.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Component { id: cartPanelMaker; CartPanel {} }
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: PosScreen { cartPanelComponent: cartPanelMaker }
    }

    TestCase {
        name: "PosScreen"
        when: windowShown


        function test_tap_and_scan_reach_the_cart() {
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.addProduct("صنف qatest", "7700123", 1250, 5)
            loader.active = true
            const screen = loader.item
            const vm = screen.viewModel
            vm.emptyCart()
            const search = screen.searchField
            tryVerify(() => search.activeFocus, 2000, "the search field waits for a scanner")

            // Typing narrows the grid to the product; a tap adds it.
            for (const ch of "qatest") keyClick(ch)
            const grid = Support.findChild(screen, "productGrid")
            tryCompare(grid.products, "count", 1)
            const view = grid.view
            tryVerify(() => view.itemAtIndex(0) !== null)
            const cardName = view.itemAtIndex(0).children[0].Accessible.name
            verify(cardName.startsWith("صنف qatest، ") && cardName.indexOf("12.50") > 0, "the card reads its name and price: " + cardName)
            mouseClick(view.itemAtIndex(0))
            tryCompare(vm, "totalItems", 1)
            compare(Bootstrap.cart, vm.cart)

            // A scanner types into the focused field and presses Enter.
            search.selectAll()
            for (const ch of "7700123") keyClick(ch)
            keyClick(Qt.Key_Return)
            tryCompare(vm, "totalItems", 2)
            const screenMessage = Support.findChild(Support.findChild(screen, "posMessageBar"), "messageText")
            tryCompare(screenMessage, "text", "تمت إضافة صنف qatest إلى السلة")
            compare(search.text, "", "the field is cleared for the next scan")

            // An unknown code: one message, and the field empty and ready for the next scan.
            for (const ch of "9990001") keyClick(ch)
            keyClick(Qt.Key_Return)
            tryCompare(screenMessage, "text", "لا يوجد منتج بالرمز \u20669990001\u2069")
            compare(search.text, "")
            verify(search.activeFocus)
            verify(!findChild(search, "clearButton").visible)
            verify(!findChild(screen, "gridEmptyState").visible, "the grid does not say \"no results\" beside it")
            compare(vm.totalItems, 2)

            // F2 asks first; "تراجع" holds the keyboard, Tab reaches the confirming button.
            keyClick(Qt.Key_F2)
            const clear = Support.findChild(screen, "cartLoader").item.clearDialog
            tryVerify(() => clear.opened)
            compare(vm.totalItems, 2, "nothing is emptied before the answer")
            keyClick(Qt.Key_Tab)
            keyClick(Qt.Key_Space)
            tryCompare(vm, "totalItems", 0)
            tryVerify(() => !clear.visible)
            tryVerify(() => search.activeFocus, 2000, "the field takes the keyboard back")
            loader.active = false
            posFixture.removeAddedProducts()
            Bootstrap.auth.logout()
        }

        SignalSpy { id: menuSpy; signalName: "menuRequested" }
        SignalSpy { id: heldSpy; signalName: "heldInvoicesRequested" }

        function cleanup() {
            loader.active = false
            root.width = 1280
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        // The menu button sits beside the search field, not under it: a click
        // on it opens the menu instead of focusing the field. The window starts
        // narrow (no menu button) and is then widened, as a maximised window is.
        function test_menu_button_is_reachable_beside_the_search() {
            verify(Bootstrap.auth.signIn("7403"))
            root.width = 500
            loader.active = true
            const screen = loader.item
            // Drawn narrow first: the cart button of the narrow header is on screen.
            tryVerify(() => Support.findChild(screen, "cartButton").visible, 2000, "the narrow layout is shown")
            waitForRendering(screen)
            root.width = 1280
            menuSpy.target = screen
            menuSpy.clear()
            const button = Support.findChild(screen, "menuButton")
            const search = screen.searchField
            tryVerify(() => button.visible && button.width > 0)
            const b = button.mapToItem(root, 0, 0, button.width, button.height)
            const f = search.mapToItem(root, 0, 0, search.width, search.height)
            verify(b.x >= f.x + f.width || b.x + b.width <= f.x,
                   "button " + JSON.stringify(b) + " overlaps the search field " + JSON.stringify(f))
            verify(b.x > f.x, "the menu button comes first, at the right edge")
            mouseClick(button)
            compare(menuSpy.count, 1)

            // The held invoices are one tap away, between the menu and the field.
            heldSpy.target = screen
            heldSpy.clear()
            const held = Support.findChild(screen, "heldInvoicesButton")
            verify(held && held.visible)
            const h = held.mapToItem(root, 0, 0, held.width, held.height)
            verify(h.x + h.width <= b.x && h.x >= f.x + f.width - 1, "held button " + JSON.stringify(h))
            mouseClick(held)
            compare(heldSpy.count, 1)
            loader.active = false
            root.width = 1280
            Bootstrap.auth.logout()
        }
    }
}
