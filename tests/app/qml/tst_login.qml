import QtQuick
import QtTest
import Tallyra

// Signing in on the keypad, as a cashier would.
Item {
    id: root
    width: 420
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    PinLoginScreen { id: screen; anchors.fill: parent }

    TestCase {
        name: "PinLogin"
        when: windowShown

        function findChild(parent, name) {
            for (let i = 0; i < parent.children.length; ++i) {
                const c = parent.children[i]
                if (c.objectName === name) return c
                const found = findChild(c, name)
                if (found) return found
            }
            return null
        }
        function press(digits) {
            const pad = findChild(screen, "pinPad")
            for (const d of digits) mouseClick(findChild(pad, "key_" + d))
        }
        function filledDots() {
            const row = findChild(screen, "pinDots")
            let n = 0
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].filled) n += 1
            return n
        }

        function init() { Bootstrap.auth.logout() }

        function test_1_wrong_pin_shows_the_error_and_clears_the_dots() {
            verify(Bootstrap.auth !== null)
            press("12")
            compare(filledDots(), 2)
            press("34")
            const error = findChild(screen, "pinError")
            tryVerify(() => error.visible)
            compare(error.text, "الرمز السري غير صحيح")
            compare(filledDots(), 0)
            verify(!Bootstrap.auth.isAuthenticated)
            press("7")
            verify(!error.visible, "the next digit clears the message")
            mouseClick(findChild(findChild(screen, "pinPad"), "key_backspace"))
            compare(filledDots(), 0)
        }

        function test_2_initial_pin_signs_in() {
            press("7403")
            tryVerify(() => Bootstrap.auth.isAuthenticated)
            compare(Bootstrap.auth.userName, "مدير النظام")
            Bootstrap.auth.logout()
        }
    }
}
