import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra

// Every button, input and list row of the back-office screens and their
// dialogs says what it is: an input its label, an icon-only button what it
// does, a row its main text.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false }

    Component { id: suppliers; SuppliersScreen {} }
    Component { id: customers; CustomersScreen {} }
    Component { id: customerDetails; CustomerDetailsScreen {} }
    Component { id: users; UsersScreen {} }
    Component { id: inventory; InventoryScreen {} }
    Component { id: variants; VariantsScreen {} }
    Component { id: categories; CategoriesScreen {} }
    Component { id: sales; SalesScreen {} }
    Component { id: refund; RefundScreen {} }
    Component { id: expenses; ExpensesScreen {} }
    Component { id: cashSession; CashSessionScreen {} }
    Component { id: backup; BackupRestoreScreen {} }
    Component { id: csvImport; CsvImportScreen {} }
    Component { id: heldInvoices; HoldInvoicesScreen {} }
    Component { id: tables; TableMapScreen {} }
    Component { id: settings; SettingsScreen {} }
    Component { id: businessInfo; BusinessInfoScreen {} }
    Component { id: salesSettings; SalesSettingsScreen {} }
    Component { id: coupons; CouponSettingsScreen {} }
    Component { id: changePin; ChangePinScreen {} }
    Component { id: security; SecuritySettingsScreen {} }

    TestCase {
        name: "Accessibility"
        when: windowShown

        function isPopup(o) { return o.contentItem !== undefined && o.opened !== undefined && o.modal !== undefined }
        function isButton(o) { return o.checkable !== undefined && o.autoRepeat !== undefined && o.pressed !== undefined }
        // A combo box's own text field is part of the named box.
        function isTextInput(o) {
            return o.cursorPosition !== undefined && o.selectByMouse !== undefined && o.readOnly === false
                   && !(o.parent && isComboBox(o.parent))
        }
        function isComboBox(o) { return o.textRole !== undefined && o.popup !== undefined && o.currentIndex !== undefined }

        // A button's own words are its name (the accessibility layer takes them).
        function nameOf(o) {
            const name = o.Accessible.name
            if (name !== undefined && name !== "") return name
            return isButton(o) && o.text !== undefined ? o.text : ""
        }
        function describe(o) {
            const names = []
            for (let p = o; p && names.length < 4; p = p.parent) names.push(p.objectName !== "" ? p.objectName : String(p).split("(")[0])
            return names.join(" < ")
        }

        // The controls without a name under `o`, dialogs included.
        function unnamed(o, found, seen) {
            if (!o || seen.indexOf(o) >= 0) return found
            seen.push(o)
            if (isPopup(o)) {
                for (const part of [o.header, o.contentItem, o.footer]) unnamed(part, found, seen)
                return found
            }
            if (o.children === undefined) return found  // a view model, a timer
            if ((isButton(o) || isTextInput(o) || isComboBox(o)) && nameOf(o) === "") found.push(describe(o))
            // `data` holds the items and the dialogs declared inside.
            const kids = o.data !== undefined ? o.data : o.children
            for (let i = 0; i < kids.length; ++i) unnamed(kids[i], found, seen)
            return found
        }

        function show(component, properties) {
            loader.active = false
            loader.setSource("")
            loader.sourceComponent = component
            loader.active = true
            verify(loader.item !== null)
            if (properties) for (const key in properties) loader.item[key] = properties[key]
            return loader.item
        }
        function settle(screen) {
            if (screen.stack) tryCompare(screen.stack, "busy", false)
            waitForRendering(screen)  // the views have laid out their rows
        }

        function initTestCase() { verify(Bootstrap.auth.signIn("7403")) }
        function cleanupTestCase() {
            loader.active = false
            Bootstrap.auth.logout()
        }

        function test_every_control_has_a_name_data() {
            return [
                { tag: "suppliers", component: suppliers, open: (s) => s.openForm(0) },
                { tag: "customers", component: customers, open: (s) => s.openForm(0) },
                { tag: "customer details", component: customerDetails },
                { tag: "users", component: users, open: (s) => s.openForm(1) },
                { tag: "inventory", component: inventory, open: (s) => s.openForm(0) },
                { tag: "variants", component: variants, open: (s) => s.addVariant() },
                { tag: "categories", component: categories },
                { tag: "sales", component: sales, open: (s) => s.openRefund("") },
                { tag: "refund", component: refund },
                { tag: "expenses", component: expenses },
                { tag: "cash session", component: cashSession },
                { tag: "backup", component: backup },
                { tag: "CSV import", component: csvImport },
                { tag: "held invoices", component: heldInvoices },
                { tag: "tables", component: tables },
                { tag: "settings", component: settings },
                { tag: "business information", component: businessInfo },
                { tag: "sales settings", component: salesSettings },
                { tag: "coupons", component: coupons },
                { tag: "PIN change", component: changePin },
                { tag: "security", component: security },
            ]
        }
        function test_every_control_has_a_name(data) {
            const screen = show(data.component)
            settle(screen)
            // The list first, then what opens over it.
            compare(unnamed(screen, [], []), [], "unnamed on the first page")
            if (data.open) {
                data.open(screen)
                settle(screen)
                compare(unnamed(screen, [], []), [], "unnamed on the page opened over it")
            }
        }

        // The sample shop's rows: each announces its main text.
        function test_list_rows_announce_their_main_text() {
            const screen = show(users)
            settle(screen)
            const view = findView(screen.stack.currentItem, "usersList")
            tryVerify(() => view.count > 0 && view.itemAtIndex(0) !== null)
            const row = view.itemAtIndex(0)
            compare(row.Accessible.name, row.name)
        }
        function findView(parent, name) {
            for (let i = 0; i < parent.children.length; ++i) {
                const kid = parent.children[i]
                if (kid.objectName === name) return kid
                const found = findView(kid, name)
                if (found) return found
            }
            return null
        }
    }
}
