import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The checkout paid from the keyboard alone, as a cashier holding a scanner
// pays: the cart panel's pay action opens it, and from there on only keys
// are pressed. Every sale here totals 68.25.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: CartPanel {} }

    // A customer saved as the customers screen saves one, to be found by phone.
    CustomerFormViewModel { id: customerForm; auth: Bootstrap.auth }

    TestCase {
        name: "CheckoutKeys"
        when: windowShown

        property var panel: null
        property var checkout: null

        function initTestCase() {
            verify(posFixture.setUpShop("grocery"))
            posFixture.setSetting("auto_print_after_sale", "false")
            posFixture.setSetting("tax_enabled", "false")
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.ensureOpenCashSession(1)
        }
        function cleanupTestCase() {
            Bootstrap.auth.logout()
        }
        function cleanup() {
            if (panel) panel.panel.clearCart()
            loader.active = false
            panel = null
            checkout = null
            posFixture.removeAddedProducts()
        }

        // The sale of 68.25, its checkout opened by the cart panel's pay action.
        function openCheckout() {
            posFixture.addToCart("شاي", 1250, 1)
            posFixture.addToCart("سكر", 2000, 1)
            posFixture.addToCart("أرز", 3575, 1)
            loader.active = true
            panel = loader.item
            tryVerify(() => panel.panel.settingsLoaded, 2000)
            compare(Support.findChild(panel, "totalRow").value, "68.25 ج.م")
            panel.pay()
            checkout = panel.checkoutDialog
            tryVerify(() => checkout.opened, 2000, "the checkout opens")
            return checkout
        }
        function part(name) { return Support.findChild(checkout.contentItem, name) }
        function typeText(text) { for (const ch of text) keyClick(ch) }
        function hasFocus(fieldName) { return part(fieldName).field.activeFocus }
        function pressKey(key) { keyClick(key.key, key.modifiers || Qt.NoModifier) }
        function awaitSale(before) {
            tryVerify(() => !checkout.visible, 3000, "the posted sale closes the checkout: " + panel.checkout.errorText)
            compare(posFixture.invoiceCount(), before + 1)
            tryVerify(() => Support.findChild(panel, "cartEmpty").visible, 2000, "the cart is empty for the next customer")
        }

        function test_the_checkout_opens_in_the_amount_received() {
            openCheckout()
            const received = part("receivedField")
            tryVerify(() => received.field.activeFocus, 2000, "the keyboard is in the amount received")
            compare(received.text, "68.25")
            compare(received.field.selectedText, "68.25", "the whole amount is selected: typing replaces it")
            compare(part("changeNotice").value, "0.00 ج.م")
            verify(part("payButton").enabled)
            // Each method button is a stop of the keyboard that names its key.
            for (const [code, key] of [["cash", "F5"], ["card", "F6"], ["wallet", "F7"], ["split", "F8"], ["credit", "F9"]]) {
                const button = part("method_" + code)
                verify(button.activeFocusOnTab, code + " is reached by Tab")
                verify(button.Accessible.name.endsWith(key), button.Accessible.name)
                compare(Support.findChild(button, "methodHint").text, key)
            }
        }

        // Each way of paying by keys. `method` is the method's key (none: cash as
        // the checkout opens), `field` where it puts the keyboard, `typed` what is
        // typed there and `pay` the key that pays.
        function test_pay_by_keys_data() {
            const enter = { key: Qt.Key_Return }
            return [
                { tag: "cash with change", field: "receivedField", typed: "100", pay: enter, stored: "cash 6825 10000 3175" },
                { tag: "cash, the exact amount on Enter alone", field: "receivedField", typed: "",
                  pay: { key: Qt.Key_Enter, modifiers: Qt.KeypadModifier }, stored: "cash 6825 6825 0" },
                { tag: "card with a reference", method: Qt.Key_F6, field: "cardReferenceField", typed: "447120",
                  pay: enter, stored: "card 6825 6825 0" },
                { tag: "wallet with a reference, paid with F12", method: Qt.Key_F7, field: "walletReferenceField",
                  typed: "W19", pay: { key: Qt.Key_F12 }, stored: "wallet 6825 6825 0" },
                { tag: "back to cash with F5, paid with Ctrl+Enter", method: [Qt.Key_F6, Qt.Key_F5], field: "receivedField",
                  typed: "70", pay: { key: Qt.Key_Return, modifiers: Qt.ControlModifier }, stored: "cash 6825 7000 175" },
            ]
        }
        function test_pay_by_keys(data) {
            openCheckout()
            tryVerify(() => hasFocus("receivedField"))
            const methodKeys = data.method === undefined ? [] : [].concat(data.method)
            for (const key of methodKeys) keyClick(key)
            tryVerify(() => hasFocus(data.field), 2000, "the method's key moves the keyboard to " + data.field)
            typeText(data.typed)
            const before = posFixture.invoiceCount()
            pressKey(data.pay)
            awaitSale(before)
            compare(posFixture.lastInvoice(), data.stored)
        }

        function test_enter_with_too_little_cash_posts_nothing() {
            openCheckout()
            tryVerify(() => hasFocus("receivedField"))
            typeText("50")
            const shortfall = part("shortfallNotice")
            tryVerify(() => shortfall.visible)
            const before = posFixture.invoiceCount()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_F12)
            verify(checkout.opened, "the checkout stays open")
            compare(posFixture.invoiceCount(), before)
            verify(shortfall.visible, "what is missing stays shown")
            compare(shortfall.value, "18.25 ج.م")
            verify(hasFocus("receivedField"), "the cashier can type the right amount")
            typeText("0")
            keyClick(Qt.Key_Return)
            awaitSale(before)
            compare(posFixture.lastInvoice(), "cash 6825 50000 43175")
        }

        // Two parts: 30 in cash, the rest by card (F6 in the split dialog).
        function test_split_by_keys() {
            openCheckout()
            keyClick(Qt.Key_F8)
            const splitButton = part("openSplitButton")
            tryVerify(() => splitButton.activeFocus, 2000, "F8 puts the keyboard on the split button")
            keyClick(Qt.Key_Return)
            const split = checkout.splitDialog
            tryVerify(() => split.opened)
            const amount = Support.findChild(split.contentItem, "splitAmount")
            tryVerify(() => amount.field.activeFocus, 2000, "the split opens in its amount")
            compare(amount.field.selectedText, "68.25", "what remains, selected")
            typeText("30")
            keyClick(Qt.Key_Return)
            compare(split.model.parts.length, 1)
            compare(split.model.parts[0].label, "نقداً")
            compare(amount.field.selectedText, "38.25", "the next part starts as what remains")
            verify(amount.field.activeFocus)
            keyClick(Qt.Key_F6)
            compare(split.model.method, "card")
            keyClick(Qt.Key_Return)
            compare(split.model.parts.length, 2)
            compare(split.model.parts[1].label, "بطاقة")
            const confirm = Support.findChild(split.contentItem, "splitConfirm")
            tryVerify(() => confirm.activeFocus, 2000, "nothing remains: the keyboard is on confirming")
            keyClick(Qt.Key_Return)
            tryVerify(() => !split.visible)
            tryVerify(() => part("payButton").activeFocus, 2000, "the split is complete: Enter pays")
            const before = posFixture.invoiceCount()
            keyClick(Qt.Key_Return)
            awaitSale(before)
            compare(posFixture.lastInvoice(), "split 6825 6825 0")
        }

        // Tab walks the split dialog; Escape leaves it and changes nothing.
        function test_split_dialog_tab_and_escape() {
            openCheckout()
            keyClick(Qt.Key_F8)
            keyClick(Qt.Key_Space)
            const split = checkout.splitDialog
            tryVerify(() => split.opened, 2000, "Space on the split button opens it too")
            const amount = Support.findChild(split.contentItem, "splitAmount")
            tryVerify(() => amount.field.activeFocus)
            typeText("20")
            keyClick(Qt.Key_Return)
            // Tab from the amount reaches the add button; Shift+Tab back to the amount,
            // again to the wallet method, whose Space chooses it.
            keyClick(Qt.Key_Tab)
            verify(Support.findChild(split.contentItem, "splitAdd").activeFocus, "Tab: the add button")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(amount.field.activeFocus, "Shift+Tab: the amount again")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            const wallet = Support.findChild(split.contentItem, "splitMethod_wallet")
            verify(wallet.activeFocus, "Shift+Tab: the last method")
            keyClick(Qt.Key_Space)
            compare(split.model.method, "wallet")
            tryVerify(() => amount.field.activeFocus, 2000, "choosing a method goes back to the amount")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !split.visible)
            verify(checkout.opened, "Escape leaves only the split dialog")
            compare(panel.checkout.splitParts.length, 0, "nothing was confirmed")
            tryVerify(() => part("openSplitButton").activeFocus, 2000, "the keyboard is back on the split button")
            verify(!part("payButton").enabled)
            keyClick(Qt.Key_Return)
            tryVerify(() => split.opened, 2000, "Enter opens it again")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !split.visible)
        }

        // A credit sale for a customer chosen by keys in the cart's customer
        // picker: opened by F4 or by the warning's button, the customer chosen
        // by Down and Enter or by Tab and Space.
        function test_credit_with_a_customer_chosen_by_keys_data() {
            return [
                { tag: "F4, then Down and Enter", phone: "01004441001", byButton: false, choose: [Qt.Key_Down, Qt.Key_Return] },
                { tag: "the warning's button, then Tab and Space", phone: "01004441002", byButton: true, choose: [Qt.Key_Tab, Qt.Key_Space] },
            ]
        }
        function test_credit_with_a_customer_chosen_by_keys(data) {
            customerForm.customerId = 0
            customerForm.name = "عميل " + data.phone
            customerForm.setPhone(0, data.phone)
            verify(customerForm.save(), customerForm.errorText)

            openCheckout()
            keyClick(Qt.Key_F9)
            tryVerify(() => hasFocus("paidNowField"), 2000, "F9 puts the keyboard in the paid-now field")
            const warning = part("customerWarning")
            verify(warning.visible, "no customer on the sale yet")
            const before = posFixture.invoiceCount()
            keyClick(Qt.Key_Return)
            compare(posFixture.invoiceCount(), before, "no credit sale without a customer")
            verify(warning.visible)

            const chooser = part("chooseCustomerButton")
            verify(chooser.Accessible.name.endsWith("F4"), chooser.Accessible.name)
            if (data.byButton) {
                keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
                verify(chooser.activeFocus, "Shift+Tab from the paid-now field: the warning's button")
                keyClick(Qt.Key_Space)
            } else {
                keyClick(Qt.Key_F4)
            }
            const picker = cartPopup("customerPickerDialog")
            tryVerify(() => picker.opened, 2000, "the cart's customer picker opens")
            const search = Support.findChild(picker.contentItem, "customerSearch")
            tryVerify(() => search.activeFocus, 2000, "the picker takes the keyboard in its search")
            typeText(data.phone)
            const results = Support.findChild(picker.contentItem, "customerResults")
            tryVerify(() => results.count === 1 && !picker.vm.searching, 3000, "the customer is found")
            for (const key of data.choose) keyClick(key)
            tryVerify(() => !picker.visible, 2000, "choosing closes the picker")
            tryVerify(() => !warning.visible, 2000, "the customer is on the sale")
            tryVerify(() => hasFocus("paidNowField"), 2000, "the keyboard is back in the paid-now field")
            typeText("20")
            keyClick(Qt.Key_Return)
            awaitSale(before)
            compare(posFixture.lastInvoice(), "credit 6825 2000 0")
        }
        // The due date's calendar over the checkout: Escape closes it alone.
        function test_escape_in_the_due_date_closes_only_the_calendar() {
            openCheckout()
            keyClick(Qt.Key_F9)
            tryVerify(() => hasFocus("paidNowField"))
            keyClick(Qt.Key_Tab)
            const dueDate = part("dueDateButton")
            verify(dueDate.activeFocus, "Tab from the paid-now field: the due date")
            keyClick(Qt.Key_Return)
            const calendar = checkout.dueDateDialog
            tryVerify(() => calendar.opened, 2000, "Enter opens the calendar")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !calendar.visible)
            verify(checkout.opened, "the checkout stays open")
            tryVerify(() => dueDate.activeFocus, 2000, "the keyboard is back on the due date")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !checkout.visible)
        }

        // A dialog the cart panel declares (a popup is none of its child items).
        function cartPopup(name) {
            const objects = panel.resources
            for (let i = 0; i < objects.length; ++i)
                if (objects[i] && objects[i].objectName === name) return objects[i]
            return null
        }

        function test_escape_goes_back_to_the_cart_unchanged() {
            openCheckout()
            const lines = Support.findChild(panel, "cartLines")
            const countBefore = lines.count
            const invoices = posFixture.invoiceCount()
            tryVerify(() => hasFocus("receivedField"))
            keyClick(Qt.Key_F6)
            typeText("99")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !checkout.visible, 2000, "Escape closes the checkout")
            compare(posFixture.invoiceCount(), invoices)
            compare(lines.count, countBefore)
            compare(Support.findChild(panel, "totalRow").value, "68.25 ج.م", "the sale is as it was")
            verify(!checkout.contentItem.activeFocus, "the checkout gave the keyboard up")
            // Its keys are gone with it: F5 and F12 change and post nothing.
            keyClick(Qt.Key_F12)
            keyClick(Qt.Key_F5)
            compare(posFixture.invoiceCount(), invoices)
            compare(panel.checkout.method, "card", "the closed checkout takes no method keys")
            // Opened again it starts afresh.
            panel.pay()
            tryVerify(() => checkout.opened)
            compare(panel.checkout.method, "cash")
            tryVerify(() => hasFocus("receivedField"))
            compare(part("receivedField").field.selectedText, "68.25")
            keyClick(Qt.Key_Escape)
            tryVerify(() => !checkout.visible)
        }
    }
}
