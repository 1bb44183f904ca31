import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// An administrator adds a cashier through the users screen; the cashier then
// signs in with that PIN on the keypad.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: usersLoader; anchors.fill: parent; active: false; sourceComponent: UsersScreen {} }
    Loader { id: loginLoader; anchors.fill: parent; active: false; sourceComponent: PinLoginScreen {} }

    TestCase {
        name: "Users"
        when: windowShown

        function typeText(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text) keyClick(ch)
        }

        function cleanup() {
            usersLoader.active = false
            loginLoader.active = false
            Bootstrap.auth.logout()
        }

        function test_add_a_cashier_and_sign_in_with_the_pin() {
            verify(Bootstrap.auth.signIn("7403"))
            usersLoader.active = true
            const screen = usersLoader.item
            const stack = screen.stack
            const list = stack.currentItem
            const before = list.model.count

            mouseClick(Support.findChild(list, "addUserButton"))
            tryCompare(stack, "depth", 2)
            tryVerify(() => !stack.busy)
            const form = stack.currentItem
            const save = Support.findChild(form, "saveUserButton")
            compare(save.text, "إضافة المستخدم")
            compare(form.vm.role, "cashier", "a new account starts as a cashier")

            typeText(Support.findChild(form, "userNameField").field, "mona")
            const pin = Support.findChild(form, "userPinField").input
            typeText(pin, "12a")
            compare(pin.text, "12", "the field takes the keypad's digits only")
            typeText(pin, "864209")
            compare(pin.text, "8642", "and no more than the shop's PIN length")
            mouseClick(Support.findChild(form, "role_manager"))
            compare(form.vm.role, "manager")
            mouseClick(Support.findChild(form, "role_cashier"))
            compare(form.vm.role, "cashier")

            mouseClick(save)
            tryCompare(stack, "depth", 1, 10000)
            tryVerify(() => !stack.busy)
            tryCompare(Support.findChild(screen, "messageText"), "text", "تم إضافة المستخدم")
            tryCompare(list.model, "count", before + 1)

            Bootstrap.auth.logout()
            usersLoader.active = false
            loginLoader.active = true
            const pad = Support.findChild(loginLoader.item, "pinPad")
            for (const d of "8642") mouseClick(Support.findChild(pad, "key_" + d))
            tryCompare(Bootstrap.auth, "isAuthenticated", true, 10000)
            compare(Bootstrap.auth.userName, "mona")
            compare(Bootstrap.auth.roleLabel, "كاشير")
        }
    }
}
