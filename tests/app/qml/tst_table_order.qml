import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// A restaurant order on a table through the real screens: the table opened
// on the map, a dish tapped, the order held, the table opened again (the
// order comes back), then paid in cash. The invoice keeps its number and the
// table is free again.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }

    TestCase {
        name: "TableOrder"
        when: windowShown

        function typeText(text) {
            for (const ch of text) keyClick(ch)
        }
        function routed(frame, objectName) {
            tryVerify(() => Support.findChild(frame, objectName) !== null, 3000, objectName + " is shown")
            return Support.findChild(frame, objectName)
        }
        function openTableOnMap(frame, name) {
            Bootstrap.router.go("/tables")
            const map = routed(frame, "tableMapScreen")
            tryVerify(() => Support.findChild(map, "table_" + name) !== null, 3000, "the map shows " + name)
            mouseClick(Support.findChild(map, "table_" + name))
            tryCompare(Bootstrap.router, "currentPath", "/pos")
            return routed(frame, "posRoute")
        }

        Component { id: shell; AppShell {} }

        function initTestCase() {
            verify(posFixture.setUpShop("restaurant"))
        }
        function cleanup() {
            loader.sourceComponent = undefined
            posFixture.removeAddedProducts()
            posFixture.removeAddedTables()
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        function test_a_a_table_order_held_resumed_from_the_map_and_paid() {
            compare(Bootstrap.stage, Bootstrap.Ready)
            posFixture.setSetting("tax_enabled", "false")
            posFixture.setSetting("auto_print_after_sale", "false")
            posFixture.setSetting("kitchen_print_enabled", "false")
            posFixture.addProduct("كشري qahold", "6221009900011", 4500, 20)
            const tableName = "طاولة الحديقة"
            const table = posFixture.addTable(tableName)
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.ensureOpenCashSession(1)
            loader.sourceComponent = shell
            tryVerify(() => loader.status === Loader.Ready)
            const frame = loader.item

            // The table opens on the sales screen with an empty cart.
            let screen = openTableOnMap(frame, tableName)
            const vm = screen.viewModel
            vm.emptyCart()
            screen = openTableOnMap(frame, tableName)
            compare(posFixture.tableStatus(table), "available", "opening a table changes nothing")

            // Two dishes, then the hold button.
            const search = screen.searchField
            search.forceActiveFocus()
            typeText("qahold")
            const grid = Support.findChild(screen, "productGrid")
            tryCompare(grid.products, "count", 1)
            tryVerify(() => grid.view.itemAtIndex(0) !== null)
            mouseClick(grid.view.itemAtIndex(0))
            mouseClick(grid.view.itemAtIndex(0))
            tryCompare(screen.viewModel, "totalItems", 2)
            let panel = Support.findChild(screen, "cartLoader").item
            compare(Support.findChild(panel, "cartTable").text, "طاولة: " + tableName)
            const holdButton = Support.findChild(panel, "holdCartButton")
            compare(holdButton.text, "حفظ الطلب")
            const invoicesBefore = posFixture.invoiceCount()
            tryVerify(() => holdButton.width > 100, 2000, "the button has its room")
            mouseClick(holdButton)
            tryVerify(() => screen.viewModel.totalItems === 0, 3000, "the order is held: " + panel.messageBar.text)
            const message = panel.messageBar.text
            verify(message.startsWith("تم حفظ طلب " + tableName + ": "), message)
            const number = message.split(": ")[1]
            compare(posFixture.invoiceState(number), "pending pending")
            compare(posFixture.tableStatus(table), "occupied")

            // The map shows it occupied; a tap brings the order back.
            Bootstrap.router.go("/tables")
            const map = routed(frame, "tableMapScreen")
            tryVerify(() => Support.findChild(map, "table_" + tableName) !== null)
            compare(Support.findChild(Support.findChild(map, "table_" + tableName), "tableStatus").text, "مشغولة")
            screen = openTableOnMap(frame, tableName)
            tryCompare(screen.viewModel, "totalItems", 2)
            panel = Support.findChild(screen, "cartLoader").item
            tryVerify(() => Support.findChild(panel, "heldInvoiceChip").visible)

            // Paid in cash: the same invoice, now paid, and the table free.
            tryCompare(Support.findChild(panel, "totalRow"), "value", "90.00 ج.م")
            mouseClick(Support.findChild(panel, "payCartButton"))
            const checkout = panel.checkoutDialog
            tryVerify(() => checkout.opened, 2000, "the checkout opens")
            const received = Support.findChild(checkout.contentItem, "receivedField").field
            received.forceActiveFocus()
            typeText("100")
            mouseClick(Support.findChild(checkout.contentItem, "payButton"))
            tryVerify(() => !checkout.visible, 3000, "the sale is posted: " + panel.checkout.errorText)
            compare(posFixture.invoiceState(number), "paid cash")
            compare(posFixture.invoiceCount(), invoicesBefore + 1, "the held invoice became the sale")
            compare(posFixture.tableStatus(table), "available")
            compare(screen.viewModel.totalItems, 0)
        }

        function test_b_a_held_invoice_deleted_and_another_resumed_from_the_list() {
            compare(Bootstrap.stage, Bootstrap.Ready)
            posFixture.setSetting("tax_enabled", "false")
            posFixture.setSetting("kitchen_print_enabled", "false")
            posFixture.addProduct("فول qalist", "6221009900028", 1500, 20)
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.ensureOpenCashSession(1)
            loader.sourceComponent = shell
            tryVerify(() => loader.status === Loader.Ready)
            const frame = loader.item
            Bootstrap.router.go("/pos")
            let screen = routed(frame, "posRoute")
            screen.viewModel.emptyCart()

            // Two orders without a table are put aside.
            const held = []
            for (let i = 0; i < 2; ++i) {
                screen.searchField.forceActiveFocus()
                screen.searchField.selectAll()
                keyClick(Qt.Key_Delete)
                typeText("qalist")
                const grid = Support.findChild(screen, "productGrid")
                tryCompare(grid.products, "count", 1)
                tryVerify(() => grid.view.itemAtIndex(0) !== null)
                mouseClick(grid.view.itemAtIndex(0))
                tryCompare(screen.viewModel, "totalItems", 1)
                const panel = Support.findChild(screen, "cartLoader").item
                const button = Support.findChild(panel, "holdCartButton")
                compare(button.text, "تعليق")
                tryVerify(() => button.width > 100)
                mouseClick(button)
                tryVerify(() => screen.viewModel.totalItems === 0, 3000, "held: " + panel.messageBar.text)
                held.push(panel.messageBar.text.split(": ")[1])
            }

            // The newest is deleted after the confirmation.
            Bootstrap.router.go("/hold-invoices")
            const list = routed(frame, "holdInvoicesScreen")
            const view = Support.findChild(list, "heldInvoicesList")
            tryVerify(() => Support.findChild(view, "heldInvoice_" + held[1]) !== null)
            const before = list.model.count
            mouseClick(Support.findChild(Support.findChild(view, "heldInvoice_" + held[1]), "deleteHeldInvoice"))
            const dialog = list.deleteDialog
            tryVerify(() => dialog.opened)
            mouseClick(Support.findChild(dialog.contentItem, "confirmDeleteHeldInvoice"))
            tryCompare(list.model, "count", before - 1)
            tryVerify(() => !dialog.visible, 2000, "the confirmation has closed")
            compare(posFixture.invoiceState(held[1]), "", "a deleted held invoice is gone from the lists")

            // A tap on the other one brings it back to the sales screen.
            tryVerify(() => Support.findChild(view, "heldInvoice_" + held[0]) !== null)
            mouseClick(Support.findChild(view, "heldInvoice_" + held[0]))
            tryCompare(Bootstrap.router, "currentPath", "/pos")
            compare(Support.findChild(frame, "shellMessageBar").text, "تم تحميل الفاتورة " + held[0])
            screen = routed(frame, "posRoute")
            tryCompare(screen.viewModel, "totalItems", 1)
            screen.viewModel.emptyCart()
        }
    }
}
