import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// A shop that set no receipt printer (and no print dialog): a sale through the
// real screens prints nothing, opens no dialog, gives no printing warning, and
// the sales screen says once what is missing and, to an administrator, where
// to set it; the next sale does not say it again.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }
    Component { id: shell; AppShell {} }
    SignalSpy { id: printed; target: Bootstrap.printProgress; signalName: "finished" }

    TestCase {
        name: "PrinterNotice"
        when: windowShown

        function initTestCase() {
            verify(posFixture.setUpShop("grocery"))
            posFixture.setSetting("tax_enabled", "false")
        }
        function cleanupTestCase() {
            loader.sourceComponent = undefined
            posFixture.removeAddedProducts()
            Bootstrap.auth.logout()
        }
        // One cash sale of a new product, paid through the checkout dialog;
        // returns once its printing has ended.
        function sell(panel, name) {
            const before = printed.count
            posFixture.addToCart(name, 1500, 1)
            tryVerify(() => !panel.panel.isEmpty, 2000, "the cart holds the line")
            const pay = Support.findChild(panel, "payCartButton")
            waitForRendering(pay)
            // The last sale's message lies over the button: a tap puts it away.
            if (panel.messageBar.visible) mouseClick(panel.messageBar)
            mouseClick(pay)
            const checkout = panel.checkoutDialog
            tryVerify(() => checkout.opened, 2000, "the checkout opens")
            mouseClick(Support.findChild(checkout.contentItem, "payButton"))
            tryVerify(() => !checkout.visible, 3000, "the sale is posted: " + panel.checkout.errorText)
            printed.wait(10000)
            verify(printed.count > before, "printing ended")
        }

        // The sales screen's cart panel in the frame.
        function salesPanel() {
            Bootstrap.router.go("/pos")
            tryVerify(() => Support.findChild(loader.item, "posRoute") !== null, 3000)
            const screen = Support.findChild(loader.item, "posRoute")
            tryVerify(() => Support.findChild(screen, "cartLoader").item !== null)
            return Support.findChild(screen, "cartLoader").item
        }

        function test_no_receipt_printer_is_said_once() {
            compare(posFixture.invoiceCount(), 0)
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.ensureOpenCashSession(1)
            Bootstrap.router.go("/pos")
            loader.sourceComponent = shell
            tryVerify(() => loader.item !== null)
            let panel = salesPanel()
            let notice = Support.findChild(panel, "printerSetupNotice")
            verify(!notice.visible, "nothing to say before a sale")

            sell(panel, "صنف الفحص 1")
            compare(posFixture.invoiceCount(), 1)
            tryVerify(() => notice.visible, 3000, "the sales screen says what is missing")
            compare(Support.findChild(notice, "printerSetupText").text,
                    "لم يتم اختيار طابعة للفواتير — اضبطها من إعدادات الطباعة")
            verify(panel.messageBar.kind !== "warning" || !panel.messageBar.visible,
                   "no printing failure: " + panel.messageBar.text)
            compare(posFixture.newPrintedTexts().length, 0, "nothing reached a printer")

            // An administrator is led to the printing settings.
            const setUp = Support.findChild(notice, "openPrintingSettingsButton")
            verify(setUp.visible)
            mouseClick(setUp)
            compare(Bootstrap.router.currentPath, "/printing-settings")
            tryVerify(() => Support.findChild(loader.item, "printingSettingsScreen") !== null, 3000)

            // Back at the till, the next sale does not say it again.
            panel = salesPanel()
            notice = Support.findChild(panel, "printerSetupNotice")
            verify(!notice.visible)
            sell(panel, "صنف الفحص 2")
            compare(posFixture.invoiceCount(), 2)
            verify(!notice.visible, "said once per run, not every sale")
            compare(posFixture.newPrintedTexts().length, 0)
        }
    }
}
