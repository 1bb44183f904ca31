import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The printing settings as an administrator uses them in a restaurant: opened
// from the settings hub, the preview following each switch, a printer picked
// from the computer's queues for the receipt and a category's kitchen tickets,
// a test page sent to it, and everything saved at once; a typed printer that
// is not installed is marked; a save that fails says why.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }
    Component { id: hub; SettingsScreen {} }
    Component { id: direct; PrintingSettingsScreen {} }

    // What the next opening reads.
    PrintingSettingsViewModel { id: stored; auth: Bootstrap.auth; businessType: "restaurant" }

    TestCase {
        name: "PrintingSettings"
        when: windowShown

        function initTestCase() {
            verify(posFixture.setUpShop("restaurant"))
        }
        function init() {
            verify(Bootstrap.auth.signIn("7403"))
        }
        function cleanup() {
            loader.sourceComponent = undefined
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }
        function show(component) {
            loader.sourceComponent = component
            tryVerify(() => loader.status === Loader.Ready && loader.item !== null)
            return loader.item
        }
        function openFromHub() {
            const screen = show(hub)
            tryVerify(() => Support.findChild(screen, "tile_printing") !== null, 2000, "the hub offers the printing settings")
            mouseClick(Support.findChild(screen, "tile_printing"))
            tryCompare(screen.stack, "busy", false)
            compare(screen.stack.depth, 2)
            const page = screen.stack.currentItem.content
            verify(page !== null && page.objectName === "printingSettingsScreen")
            return { hub: screen, page: page }
        }

        function test_pick_a_printer_test_it_route_it_and_save() {
            const opened = openFromHub()
            const page = opened.page
            const vm = page.vm
            tryVerify(() => vm.loaded)

            // The preview: the receipt layout's page at its paper's proportions.
            const image = Support.findChild(Support.findChild(page, "sidePreview"), "receiptPreviewImage")
            verify(image.visible)
            tryVerify(() => image.aspectRatio > 0)
            fuzzyCompare(image.aspectRatio, vm.previewPageSize.width / vm.previewPageSize.height, 0.01)
            const before = image.aspectRatio
            const cashier = Support.findChild(page, "field_cashier")
            page.reveal("receiptLookSection")
            cashier.clicked()  // the switches' row, as a tap on it
            tryVerify(() => image.aspectRatio > before, 2000, "a hidden row makes the receipt shorter")
            verify(!vm.visibleFields.cashier)
            verify(cashier === Support.findChild(page, "field_cashier"), "the switch stays, with the keyboard")
            cashier.clicked()
            tryCompare(image, "aspectRatio", before)

            // The computer's queues, to choose one from.
            page.reveal("printersSection")
            verify(Support.findChild(page, "noPrintersText").visible)
            mouseClick(Support.findChild(page, "pickSystemPrinterButton"))
            const picker = page.pickerDialog
            tryVerify(() => picker.opened)
            const queue = Support.findChild(picker.contentItem, "systemPrinter_PDF")
            verify(queue !== null, "the test print service's queue is listed (scripts/cups-test-env start)")
            mouseClick(queue)
            tryVerify(() => !picker.visible)
            tryVerify(() => Support.findChild(page, "printer_PDF") !== null)
            compare(Support.findChild(Support.findChild(page, "printer_PDF"), "printerMark").visible, false)

            // A test page reaches the queue.
            posFixture.newPrintedTexts()
            vm.testPrint("PDF")
            tryCompare(page.messageBar, "text", "أُرسلت صفحة الاختبار إلى «PDF»", 20000)
            let printed = []
            tryVerify(() => { printed = printed.concat(posFixture.newPrintedTexts()); return printed.length >= 1 }, 20000)
            verify(printed[0].includes("صنف تجريبي") && printed[0].includes("TEST"), printed[0])

            // The receipt and the first category's kitchen tickets go to it.
            page.reveal("receiptPrintersSection")
            const chip = Support.findChild(page, "receiptChip_PDF")
            mouseClick(chip)
            verify(chip.selected)
            const route = vm.routeRows.length > 0 ? vm.routeRows[0] : null
            verify(route !== null, "the restaurant's categories are listed")
            const routeChip = Support.findChild(page, "routeChip_" + route.categoryId + "_PDF")
            verify(routeChip !== null)
            page.reveal("kitchenRoutesSection")
            mouseClick(routeChip)
            tryVerify(() => routeChip.selected)

            // Saved at once; the hub takes the screen back and says so.
            const save = Support.findChild(page, "savePrintingButton")
            save.clicked()
            tryCompare(opened.hub.stack, "depth", 1)
            compare(opened.hub.messageBar.text, "تم حفظ إعدادات الطباعة")
            stored.load()
            compare(stored.receiptChoices.length, 1)
            verify(stored.receiptSelected["PDF"])
            verify(stored.routeSelected[route.categoryId + ":PDF"])
        }

        function test_a_typed_printer_that_is_not_installed_is_marked() {
            const page = show(direct)
            tryVerify(() => page.vm.loaded)
            page.reveal("printersSection")
            mouseClick(Support.findChild(page, "addNetworkPrinterButton"))
            const dialog = page.profileDialog
            tryVerify(() => dialog.opened)
            const content = dialog.contentItem
            const mark = Support.findChild(content, "profilePathMark")
            Support.findChild(content, "profileNameField").field.forceActiveFocus()
            for (const ch of "Bar") keyClick(ch)
            Support.findChild(content, "profilePathField").field.forceActiveFocus()
            for (const ch of "GHOST-Q") keyClick(ch)
            tryVerify(() => mark.visible)
            verify(mark.text.includes("غير موجودة في طابعات الجهاز"), mark.text)
            mouseClick(Support.findChild(content, "saveProfileButton"))
            tryVerify(() => !dialog.visible)
            const rows = page.vm.printerRows
            compare(rows.length, 1)
            const row = Support.findChild(page, "printer_" + rows[0].id)
            tryVerify(() => Support.findChild(row, "printerMark").visible)

            // A blank name keeps the dialog open with the reason.
            page.profileDialog.openNew()
            tryVerify(() => dialog.opened)
            mouseClick(Support.findChild(content, "saveProfileButton"))
            verify(dialog.visible)
            compare(Support.findChild(content, "profileNameError").text, "اكتب اسم الطابعة")
            dialog.close()
        }

        function test_a_save_that_fails_says_why() {
            const page = show(direct)
            tryVerify(() => page.vm.loaded)
            Bootstrap.auth.logout()  // the session ended meanwhile: the core refuses
            Support.findChild(page, "savePrintingButton").clicked()
            const error = Support.findChild(page, "saveError")
            tryVerify(() => error.visible)
            verify(error.text.startsWith("حدث خطأ: "), error.text)
            compare(page.messageBar.kind, "error")
            verify(page.messageBar.visible)
        }
    }
}
