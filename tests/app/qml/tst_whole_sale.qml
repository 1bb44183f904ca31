import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// One whole sale as a cashier makes it, through the real screens: sign in on
// the keypad, tap two products, scan a third (its code typed into the search
// field, then Enter), pay cash with change. The invoice is stored and the
// receipt reaches the test print service with what was sold.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }

    TestCase {
        name: "WholeSale"
        when: windowShown

        function show(component) {
            loader.sourceComponent = component
            tryVerify(() => loader.status === Loader.Ready)
            return loader.item
        }
        function typeText(text) {
            for (const ch of text) keyClick(ch)
        }
        // Narrows the grid to one product by a word of its name and taps its card.
        function tapProductNamed(screen, name) {
            const search = screen.searchField
            search.forceActiveFocus()
            search.selectAll()
            keyClick(Qt.Key_Delete)
            typeText(name)
            const grid = Support.findChild(screen, "productGrid")
            tryCompare(grid.products, "count", 1)
            tryVerify(() => grid.view.itemAtIndex(0) !== null)
            mouseClick(grid.view.itemAtIndex(0))
        }

        Component { id: loginScreen; PinLoginScreen {} }
        Component { id: shell; AppShell {} }

        function initTestCase() {
            verify(posFixture.setUpShop("grocery"))
        }
        function cleanup() {
            loader.sourceComponent = undefined
            posFixture.removeAddedProducts()
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        function test_a_cash_sale_from_sign_in_to_the_printed_receipt() {
            compare(Bootstrap.stage, Bootstrap.Ready)
            posFixture.setSetting("tax_enabled", "false")
            posFixture.printReceiptsTo("PDF")
            const tea = posFixture.addProduct("شاي العروسة teaqa", "6221001000011", 1250, 10)
            const sugar = posFixture.addProduct("سكر الأسرة sugarqa", "6221001000028", 2000, 10)
            const rice = posFixture.addProduct("أرز الضحى riceqa", "6221001000035", 3575, 10)
            posFixture.newPrintedTexts()  // only what this sale prints is read below

            // Sign in on the keypad.
            Bootstrap.router.go("/login")
            let screen = show(loginScreen)
            const pad = Support.findChild(screen, "pinPad")
            for (const d of "7403") mouseClick(Support.findChild(pad, "key_" + d))
            tryCompare(Bootstrap.router, "currentPath", "/pos", 5000)
            posFixture.ensureOpenCashSession(1)  // the first administrator's drawer

            // The sales screen inside the frame.
            const frame = show(shell)
            tryVerify(() => Support.findChild(frame, "posRoute") !== null, 3000)
            screen = Support.findChild(frame, "posRoute")
            const vm = screen.viewModel
            compare(vm.totalItems, 0, "a new shop starts with an empty cart")

            tapProductNamed(screen, "teaqa")
            tryCompare(vm, "totalItems", 1)
            tapProductNamed(screen, "sugarqa")
            tryCompare(vm, "totalItems", 2)

            // A scanner types the code into the search field and presses Enter.
            const search = screen.searchField
            search.forceActiveFocus()
            search.selectAll()
            keyClick(Qt.Key_Delete)
            typeText("6221001000035")
            keyClick(Qt.Key_Return)
            tryCompare(vm, "totalItems", 3)
            compare(search.text, "", "the field is ready for the next scan")

            // The cart panel shows the total; pay in cash with change.
            const panel = Support.findChild(screen, "cartLoader").item
            verify(panel !== null, "the cart panel sits beside the grid")
            tryCompare(Support.findChild(panel, "totalRow"), "value", "68.25 ج.م")
            mouseClick(Support.findChild(panel, "payCartButton"))
            const checkout = panel.checkoutDialog
            tryVerify(() => checkout.opened, 2000, "the checkout opens")
            const received = Support.findChild(checkout.contentItem, "receivedField").field
            received.forceActiveFocus()
            typeText("100")
            const change = Support.findChild(checkout.contentItem, "changeNotice")
            tryVerify(() => change.visible)
            compare(change.value, "31.75 ج.م")
            const before = posFixture.invoiceCount()
            mouseClick(Support.findChild(checkout.contentItem, "payButton"))
            tryVerify(() => !checkout.visible, 3000, "a posted sale closes the checkout: " + panel.checkout.errorText)

            // What the database holds.
            compare(posFixture.invoiceCount(), before + 1)
            compare(posFixture.lastInvoice(), "cash 6825 10000 3175")
            compare(posFixture.lastInvoiceItems(), "شاي العروسة teaqa x1|سكر الأسرة sugarqa x1|أرز الضحى riceqa x1")
            compare(posFixture.stockOf(tea), 9)
            compare(posFixture.stockOf(sugar), 9)
            compare(posFixture.stockOf(rice), 9)
            compare(vm.totalItems, 0, "the cart is empty for the next customer")

            // What the print service received: one receipt naming the sale.
            let printed = []
            tryVerify(() => { printed = printed.concat(posFixture.newPrintedTexts()); return printed.length >= 1 }, 20000,
                      "the receipt reaches the print queue")
            compare(printed.length, 1)
            const receipt = printed[0]
            const number = posFixture.lastInvoiceNumber()
            verify(receipt.includes(number), "the receipt carries " + number + ":\n" + receipt)
            for (const text of ["68.25", "100.00", "31.75", "12.50", "20.00", "35.75"])
                verify(receipt.includes(text), "the receipt shows " + text + ":\n" + receipt)
            tryVerify(() => !Bootstrap.printProgress.busy, 20000)
            verify(panel.messageBar.kind !== "warning", "no printing warning: " + panel.messageBar.text)
        }
    }
}
