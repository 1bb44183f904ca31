import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// A manager opens the sales record, an invoice's details and refunds it from there.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: SalesScreen {} }

    TestCase {
        name: "Sales"
        when: windowShown


        function cleanup() {
            loader.active = false
            posFixture.removeAddedProducts()
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        function test_open_details_and_refund() {
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.ensureOpenCashSession(1)
            const tea = posFixture.postCashSale("شاي للمرتجع", 1250, 3)
            const number = posFixture.lastInvoiceNumber()
            compare(posFixture.stockOf(tea), 97)

            loader.active = true
            const stack = loader.item.stack
            const list = stack.currentItem
            const view = Support.findChild(list, "invoicesList")
            tryVerify(() => view.itemAtIndex(0) !== null)
            compare(view.itemAtIndex(0).number, number, "the newest sale is on top")
            mouseClick(view.itemAtIndex(0))
            tryCompare(stack, "depth", 2)
            tryVerify(() => !stack.busy)
            const details = stack.currentItem
            compare(details.vm.number, number)
            const refund = Support.findChild(details, "refundButton")
            verify(refund.visible, "a manager may refund")
            mouseClick(refund)
            tryCompare(stack, "depth", 3)
            tryVerify(() => !stack.busy)
            const screen = stack.currentItem
            tryVerify(() => Support.findChild(screen, "invoiceCard").visible)
            compare(screen.vm.numberLine, "رقم الفاتورة: " + number)
            screen.vm.reasonText = "تالف"
            mouseClick(Support.findChild(screen, "confirmRefundButton"))
            // Nothing moves before the money to give back has been shown and confirmed.
            const confirm = screen.confirmDialog
            tryCompare(confirm, "opened", true)
            compare(posFixture.invoiceStatus(number), "paid")
            const total = screen.vm.totalLine.replace("الإجمالي: ", "")
            verify(confirm.text.indexOf("يُرد للعميل: " + total) >= 0, confirm.text)
            verify(confirm.text.indexOf("نقدًا من الدرج: " + total) >= 0, confirm.text)
            mouseClick(Support.findChild(confirm.contentItem, "confirmButton"))
            tryCompare(stack, "depth", 1)
            tryCompare(loader.item.messageBar, "text", "تم المرتجع بنجاح")
            compare(posFixture.invoiceStatus(number), "refunded")
            compare(posFixture.stockOf(tea), 100)
        }
    }
}
