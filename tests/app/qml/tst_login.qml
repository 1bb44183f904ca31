import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// Signing in on the keypad, as a cashier would.
Item {
    id: root
    width: 420
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // Shown the way the application root shows it, through a loader nobody clicked.
    Loader { id: loader; anchors.fill: parent; sourceComponent: PinLoginScreen {} }
    readonly property var screen: loader.item

    TestCase {
        name: "PinLogin"
        when: windowShown

        function press(digits) {
            const pad = Support.findChild(screen, "pinPad")
            for (const d of digits) mouseClick(Support.findChild(pad, "key_" + d))
        }
        function filledDots() {
            const row = Support.findChild(screen, "pinDots")
            let n = 0
            for (let i = 0; i < row.children.length; ++i)
                if (row.children[i].filled) n += 1
            return n
        }
        function padY() {
            return Support.findChild(screen, "pinPad").mapToItem(root, 0, 0).y
        }

        function init() { Bootstrap.auth.logout() }

        function test_0_a_hardware_keyboard_works_without_a_click() {
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            compare(filledDots(), 2)
            keyClick(Qt.Key_Backspace)
            keyClick(Qt.Key_Backspace)
            compare(filledDots(), 0)
        }

        function test_1_wrong_pin_shows_the_error_and_clears_the_dots() {
            verify(Bootstrap.auth !== null)
            const y = padY()
            press("12")
            compare(filledDots(), 2)
            press("34")
            const error = Support.findChild(screen, "pinError")
            tryVerify(() => error.visible)
            compare(error.text, "الرمز السري غير صحيح")
            compare(filledDots(), 0)
            compare(padY(), y, "the keypad stays where it was")
            verify(!Bootstrap.auth.isAuthenticated)
            press("7")
            verify(!error.visible, "the next digit clears the message")
            mouseClick(Support.findChild(Support.findChild(screen, "pinPad"), "key_backspace"))
            compare(filledDots(), 0)
        }

        function test_2_initial_pin_signs_in_showing_the_check_in_progress() {
            const y = padY()
            press("740")
            press("3")
            // The check runs aside: the screen shows it at once and keeps drawing.
            verify(Support.findChild(screen, "pinBusy").visible)
            compare(filledDots(), 4)
            compare(padY(), y)
            tryVerify(() => Bootstrap.auth.isAuthenticated)
            verify(!Support.findChild(screen, "pinBusy").visible)
            compare(Bootstrap.auth.userName, "مدير النظام")
            Bootstrap.auth.logout()
        }

        function test_3_digits_tapped_during_the_check_are_kept() {
            press("0000")
            press("74")  // tapped while the wrong PIN is checked
            const error = Support.findChild(screen, "pinError")
            tryVerify(() => error.visible)
            compare(filledDots(), 2)
            press("03")
            tryVerify(() => Bootstrap.auth.isAuthenticated)
            Bootstrap.auth.logout()
        }
    }
}
