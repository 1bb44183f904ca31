import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// Adding a customer through the form, finding it by part of its number and
// opening its details, as a manager would.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: CustomersScreen {} }

    TestCase {
        name: "Customers"
        when: windowShown

        function typeText(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text) keyClick(ch)
        }

        function test_add_find_and_open_a_customer() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            const stack = screen.stack
            const list = stack.currentItem
            tryCompare(Support.findChild(list, "emptyTitle"), "text", "لا يوجد عملاء")

            mouseClick(Support.findChild(list, "addCustomerButton"))
            tryCompare(stack, "depth", 2)
            tryVerify(() => !stack.busy)
            const form = stack.currentItem
            const save = Support.findChild(form, "saveButton")
            compare(save.text, "إضافة العميل")
            mouseClick(save)
            tryCompare(Support.findChild(form, "nameError"), "text", "الاسم مطلوب")
            compare(stack.depth, 2, "the form stays open")

            typeText(Support.findChild(form, "nameField").field, "karim adel")
            typeText(Support.findChild(form, "phoneField0").field, "0100 555 1234")
            mouseClick(save)
            tryCompare(stack, "depth", 1)
            tryVerify(() => !stack.busy)  // the list takes taps once it is back in place
            tryCompare(Support.findChild(screen, "messageText"), "text", "تم إضافة العميل")
            tryCompare(list.model, "count", 1)

            const search = Support.findChild(list, "customerSearch")
            typeText(search, "5551")
            compare(list.model.count, 1, "found by digits inside the number")
            typeText(search, "9999")
            compare(list.model.count, 0)
            compare(Support.findChild(list, "emptyTitle").text, "لا توجد نتائج")
            mouseClick(Support.findChild(search, "clearButton"))
            compare(search.text, "")
            compare(list.model.count, 1)

            const view = Support.findChild(list, "customersList")
            tryVerify(() => view.itemAtIndex(0) !== null)
            mouseClick(view.itemAtIndex(0))
            tryCompare(stack, "depth", 2)
            tryVerify(() => !stack.busy)
            const details = stack.currentItem
            tryCompare(Support.findChild(details, "customerName"), "text", "karim adel")
            verify(!Support.findChild(details, "creditPanel").visible, "nothing owed: no credit panel")
            verify(screen.goBack(), "back closes the details")
            tryCompare(stack, "depth", 1)
            verify(!screen.goBack(), "on the list, back is the frame's")
        }
        function cleanup() {
            Bootstrap.auth.logout()
            loader.active = false
        }
    }
}
