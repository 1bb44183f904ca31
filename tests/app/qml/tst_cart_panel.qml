import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The cart panel over the run's cart, and a cash checkout from it.
Item {
    id: root
    width: 420
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: CartPanel {} }

    TestCase {
        name: "CartPanel"
        when: windowShown

        function typeInto(fieldContainer, text) {
            const field = fieldContainer.field
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const ch of text) keyClick(ch)
        }

        function cleanup() {
            loader.active = false
            posFixture.removeAddedProducts()
            Bootstrap.auth.logout()
        }

        function test_lines_totals_and_cash_checkout() {
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.setSetting("auto_print_after_sale", "false")
            posFixture.setSetting("tax_enabled", "true")
            posFixture.setSetting("tax_rate", "14")
            posFixture.setSetting("tax_included_in_price", "false")
            posFixture.addToCart("شاي", 1500, 2)
            posFixture.addToCart("كعك", 2000, 1)
            loader.active = true
            const panel = loader.item
            tryVerify(() => panel.panel.settingsLoaded, 2000)

            compare(Support.findChild(panel, "cartItemsCount").text, "3 أصناف")
            compare(Support.findChild(panel, "cartCustomerName").text, "عميل عابر")
            const lines = Support.findChild(panel, "cartLines")
            compare(lines.count, 2)
            tryVerify(() => Support.findAll(lines, "lineName", true).length === 2)
            const names = Support.findAll(lines, "lineName", true)
            compare(names.map(l => l.text).sort().join("|"), ["شاي", "كعك"].sort().join("|"))
            const totals = Support.findAll(lines, "lineTotal", true)
            compare(totals.map(l => l.text).sort().join("|"), ["30.00 ج.م", "20.00 ج.م"].sort().join("|"))
            compare(Support.findChild(panel, "subtotalRow").value, "50.00 ج.م")
            const taxRow = Support.findChild(panel, "taxRow")
            verify(taxRow.visible)
            compare(taxRow.label, "الضريبة")
            compare(taxRow.value, "7.00 ج.م")
            compare(Support.findChild(panel, "totalRow").value, "57.00 ج.م")

            // The stepper of the first line: plus then minus back.
            const plus = Support.findAll(lines, "qtyPlus", true)
            mouseClick(plus[0])
            tryCompare(Support.findChild(panel, "totalRow"), "value", "74.10 ج.م")
            const minus = Support.findAll(lines, "qtyMinus", true)
            mouseClick(minus[0])
            tryCompare(Support.findChild(panel, "totalRow"), "value", "57.00 ج.م")

            // Checkout in cash: short, then enough.
            mouseClick(Support.findChild(panel, "payCartButton"))
            const checkoutDialog = panel.checkoutDialog
            tryVerify(() => checkoutDialog.opened, 2000, "the checkout opens")
            const pay = Support.findChild(checkoutDialog.contentItem, "payButton")
            verify(pay !== null)
            const received = Support.findChild(checkoutDialog.contentItem, "receivedField")
            compare(received.text, "57.00", "the total is the amount received until typed over")
            verify(pay.enabled)
            typeInto(received, "56.99")
            const shortfall = Support.findChild(checkoutDialog.contentItem, "shortfallNotice")
            tryVerify(() => shortfall.visible)
            compare(shortfall.value, "0.01 ج.م")
            verify(!pay.enabled)
            typeInto(received, "60")
            const change = Support.findChild(checkoutDialog.contentItem, "changeNotice")
            tryVerify(() => change.visible)
            compare(change.value, "3.00 ج.م")
            verify(pay.enabled)
            const before = posFixture.invoiceCount()
            mouseClick(pay)
            tryVerify(() => !checkoutDialog.visible, 2000, "a posted sale closes the checkout")
            compare(posFixture.invoiceCount(), before + 1)
            compare(posFixture.lastInvoice(), "cash 5700 6000 300")
            tryVerify(() => panel.messageBar.visible)
            compare(panel.messageBar.kind, "success")
            verify(panel.messageBar.text.startsWith("تم إتمام البيع بنجاح - رقم الفاتورة: "), panel.messageBar.text)
            tryVerify(() => Support.findChild(panel, "cartEmpty").visible, 2000, "the cart is empty after the sale")
            compare(lines.count, 0)
        }

        // A percentage discount given through the dialog reopens as that percentage.
        function test_line_discount_dialog_keeps_the_percentage() {
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.setSetting("tax_enabled", "false")
            posFixture.addToCart("قهوة", 3333, 3)
            loader.active = true
            const panel = loader.item
            const lines = Support.findChild(panel, "cartLines")
            tryVerify(() => Support.findAll(lines, "discountButton", true).length === 1)
            const buttons = Support.findAll(lines, "discountButton", true)
            compare(buttons[0].text, "خصم صنف")
            mouseClick(buttons[0])
            const dialog = panel.lineDiscountDialog
            tryVerify(() => dialog.opened)
            mouseClick(Support.findChild(dialog.contentItem, "percentTab"))
            const field = Support.findChild(dialog.contentItem, "lineDiscountField")
            compare(field.label, "نسبة الخصم")
            typeInto(field, "10")
            mouseClick(Support.findChild(dialog.contentItem, "lineDiscountApply"))
            tryVerify(() => !dialog.visible)
            tryCompare(Support.findChild(panel, "totalRow"), "value", "89.99 ج.م")
            tryCompare(buttons[0], "text", "تعديل الخصم")

            mouseClick(buttons[0])
            tryVerify(() => dialog.opened)
            compare(field.text, "10")
            mouseClick(Support.findChild(dialog.contentItem, "lineDiscountApply"))
            tryVerify(() => !dialog.visible)
            compare(Support.findChild(panel, "totalRow").value, "89.99 ج.م", "applying the same text again changes nothing")
            panel.panel.clearCart()
        }

        // The cart discount applies what is typed on Enter or when the field is
        // left, never the digits on the way, and then shows what the cart has.
        function test_cart_discount_applies_on_enter_and_when_the_field_is_left() {
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.setSetting("tax_enabled", "false")
            posFixture.addToCart("قهوة", 5000, 2)
            loader.active = true
            const panel = loader.item
            tryVerify(() => panel.panel.settingsLoaded, 2000)
            const input = findChild(panel, "cartDiscountText")
            const total = findChild(panel, "totalRow")
            compare(input.Accessible.name, "الخصم")
            compare(total.value, "100.00 ج.م")

            input.forceActiveFocus()
            for (const ch of "15") keyClick(ch)
            compare(total.value, "100.00 ج.م", "nothing applies while typing")
            keyClick(Qt.Key_Return)
            tryCompare(total, "value", "85.00 ج.م")
            compare(input.text, "15.00")
            verify(input.activeFocus)

            input.selectAll()
            keyClick(Qt.Key_Delete)
            for (const ch of "2,5") keyClick(ch)
            compare(total.value, "85.00 ج.م")
            findChild(panel, "cartDiscountToggle").forceActiveFocus()  // the field is left
            tryCompare(total, "value", "97.50 ج.م")
            compare(input.text, "2.50")
            panel.panel.clearCart()
        }
    }
}
