import QtQuick
import QtTest
import Tallyra

// The sales screen on a wide window: a tapped card and a scanned code
// (digits typed into the search field, then Enter) both reach the cart.
Item {
    id: root
    width: 1100
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: PosScreen {} }

    TestCase {
        name: "PosScreen"
        when: windowShown

        function findChild(parent, name) {
            const kids = parent.children !== undefined ? parent.children : []
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].objectName === name) return kids[i]
                const found = findChild(kids[i], name)
                if (found) return found
            }
            if (parent.contentItem && parent.contentItem !== parent) {
                const inContent = parent.contentItem.objectName === name ? parent.contentItem : findChild(parent.contentItem, name)
                if (inContent) return inContent
            }
            return null
        }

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
            const grid = findChild(screen, "productGrid")
            tryCompare(grid.products, "count", 1)
            const view = grid.view
            tryVerify(() => view.itemAtIndex(0) !== null)
            mouseClick(view.itemAtIndex(0))
            tryCompare(vm, "totalItems", 1)
            compare(Bootstrap.cart, vm.cart)

            // A scanner types into the focused field and presses Enter.
            search.selectAll()
            for (const ch of "7700123") keyClick(ch)
            keyClick(Qt.Key_Return)
            tryCompare(vm, "totalItems", 2)
            tryCompare(findChild(screen, "messageText"), "text", "تمت إضافة صنف qatest إلى السلة")
            compare(search.text, "", "the field is cleared for the next scan")

            keyClick(Qt.Key_F2)
            tryCompare(vm, "totalItems", 0)
            loader.active = false
            posFixture.removeAddedProducts()
            Bootstrap.auth.logout()
        }
    }
}
