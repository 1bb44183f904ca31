import QtQuick
import QtTest
import Tallyra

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
            tryCompare(findChild(list, "emptyTitle"), "text", "لا يوجد عملاء")

            mouseClick(findChild(list, "addCustomerButton"))
            tryCompare(stack, "depth", 2)
            tryVerify(() => !stack.busy)
            const form = stack.currentItem
            const save = findChild(form, "saveButton")
            compare(save.text, "إضافة العميل")
            mouseClick(save)
            tryCompare(findChild(form, "nameError"), "text", "الاسم مطلوب")
            compare(stack.depth, 2, "the form stays open")

            typeText(findChild(form, "nameField").field, "karim adel")
            typeText(findChild(form, "phoneField0").field, "0100 555 1234")
            mouseClick(save)
            tryCompare(stack, "depth", 1)
            tryVerify(() => !stack.busy)  // the list takes taps once it is back in place
            tryCompare(findChild(screen, "messageText"), "text", "تم إضافة العميل")
            tryCompare(list.model, "count", 1)

            const search = findChild(list, "customerSearch")
            typeText(search, "5551")
            compare(list.model.count, 1, "found by digits inside the number")
            typeText(search, "9999")
            compare(list.model.count, 0)
            compare(findChild(list, "emptyTitle").text, "لا توجد نتائج")
            mouseClick(findChild(search, "clearButton"))
            compare(search.text, "")
            compare(list.model.count, 1)

            const view = findChild(list, "customersList")
            tryVerify(() => view.itemAtIndex(0) !== null)
            mouseClick(view.itemAtIndex(0))
            tryCompare(stack, "depth", 2)
            tryVerify(() => !stack.busy)
            const details = stack.currentItem
            tryCompare(findChild(details, "customerName"), "text", "karim adel")
            verify(!findChild(details, "creditPanel").visible, "nothing owed: no credit panel")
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
