import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// Closing the running session and opening a new one, as a cashier would:
// with the mouse, and with the keyboard alone.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // The screen takes the keyboard as the frame gives it: focus on its loader.
    Loader { id: loader; anchors.fill: parent; active: false; focus: true; sourceComponent: CashSessionScreen {} }
    FocusMark { id: mark }

    TestCase {
        name: "CashSession"
        when: windowShown

        function typeInto(fieldContainer, text) {
            const field = fieldContainer.field
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text) keyClick(ch)
        }

        // Types `text` into the field holding the keyboard, over what it holds.
        function retype(text) {
            keyClick(Qt.Key_A, Qt.ControlModifier)
            for (const ch of text) keyClick(ch)
        }

        // No mouse at all: Tab to the close button, the count and Enter; Enter
        // on the way on; the float and Enter.
        function test_a_cashier_closes_and_opens_by_keys_alone() {
            posFixture.ensureOpenCashSession(1)
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            let screen = loader.item
            const closeButton = Support.findChild(screen, "closeSessionButton")
            tryVerify(() => closeButton.visible, 2000, "the session is open")
            keyClick(Qt.Key_Tab)
            tryVerify(() => closeButton.activeFocus, 2000, "Tab reaches the close button")
            tryCompare(mark.tracker, "markedItem", closeButton, 2000, "and the mark shows where the keyboard is")
            verify(mark.ring.visible)

            keyClick(Qt.Key_Return)
            const dialog = screen.closeDialog
            tryVerify(() => dialog.opened)
            const counted = Support.findChild(dialog, "countedField")
            tryVerify(() => counted.field.activeFocus, 2000, "the count takes the keyboard")
            keyClick(Qt.Key_Return)
            verify(dialog.opened, "Enter on an empty count closes nothing")
            retype("-1")
            keyClick(Qt.Key_Return)
            verify(dialog.opened, "nor on a negative one")
            // The notes follow the count; Shift+Tab (a keyboard sends Backtab) goes back to it.
            const notes = Support.findChild(dialog, "closingNotesField")
            keyClick(Qt.Key_Tab)
            tryVerify(() => notes.area.activeFocus)
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            tryVerify(() => counted.field.activeFocus)
            retype("75")
            compare(Support.findChild(dialog, "countDifference").text, "الفرق: زيادة 75.00 ج.م")
            keyClick(Qt.Key_Return)
            const summary = Support.findChild(screen, "closingSummary")
            tryVerify(() => !dialog.visible && summary.visible, 2000, "Enter closes the session")
            compare(Support.findChild(screen, "summaryDifference").text, "الفرق: زيادة 75.00 ج.م")
            const newSession = Support.findChild(screen, "newSessionButton")
            tryVerify(() => newSession.activeFocus, 2000, "the keyboard lands on the way on")
            tryCompare(mark.tracker, "markedItem", newSession, 2000)

            keyClick(Qt.Key_Return)
            const openButton = Support.findChild(screen, "openButton")
            tryVerify(() => openButton.visible, 2000, "Enter opens the next session's form")
            let opening = Support.findChild(screen, "openingField")
            tryVerify(() => opening.field.activeFocus, 2000, "the opening amount takes the keyboard")
            verify(!mark.ring.visible, "a field shows its own outline, no mark")

            // The screen shown again with no session open: the amount takes the keyboard at once.
            loader.active = false
            loader.active = true
            screen = loader.item
            opening = Support.findChild(screen, "openingField")
            tryVerify(() => Support.findChild(screen, "openButton").visible)
            tryVerify(() => opening.field.activeFocus, 2000, "the amount takes the keyboard when the screen shows")
            retype("-5")
            keyClick(Qt.Key_Return)
            verify(!Support.findChild(screen, "closeSessionButton").visible, "a negative float opens nothing")
            retype("120")
            keyClick(Qt.Key_Return)
            tryVerify(() => Support.findChild(screen, "closeSessionButton").visible, 2000, "Enter opens the session")
            compare(Support.findChild(screen, "openingAmount").text, "120.00 ج.م")
        }

        function test_close_then_open_a_session() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            const closeButton = Support.findChild(screen, "closeSessionButton")
            tryVerify(() => closeButton.visible, 2000, "the start-up session is open")
            mouseClick(closeButton)
            const dialog = screen.closeDialog
            tryVerify(() => dialog.opened)
            const confirm = Support.findChild(dialog, "confirmCloseButton")
            verify(confirm !== null)
            mouseClick(confirm)
            tryVerify(() => !dialog.visible, 2000, "the dialog closes")
            // The count against the drawer stays on screen until the cashier moves on.
            const summary = Support.findChild(screen, "closingSummary")
            tryVerify(() => summary.visible, 2000, "a summary follows the close")
            verify(Support.findChild(screen, "summaryDifference").text.indexOf("الفرق: ") === 0)
            const openButton = Support.findChild(screen, "openButton")
            verify(!openButton.visible)
            mouseClick(Support.findChild(screen, "newSessionButton"))
            tryVerify(() => openButton.visible, 2000, "the opening form replaces the closed session")
            const opening = Support.findChild(screen, "openingField")
            const preview = Support.findChild(opening, "amountPreview")
            typeInto(opening, "-5")
            compare(preview.text, "لا يمكن أن يكون المبلغ سالبًا")
            verify(!openButton.enabled, "a negative opening amount cannot be sent")
            typeInto(opening, "250")
            compare(preview.text, "سيُسجَّل: 250.00 ج.م")
            mouseClick(openButton)
            tryVerify(() => closeButton.visible, 2000, "a new session is open")
            compare(Support.findChild(screen, "openingAmount").text, "250.00 ج.م")

            // The invoice count lines up with the money figures beside it.
            const values = Support.findAll(screen, "statValue", false)
            compare(values.length, 6)
            for (const v of values)
                compare(v.effectiveHorizontalAlignment, values[1].effectiveHorizontalAlignment, v.text)

            // After the next close the opening form starts empty.
            mouseClick(closeButton)
            tryVerify(() => dialog.opened)
            const counted = Support.findChild(dialog, "countedField")
            typeInto(counted, "-1")
            verify(!confirm.enabled, "a negative count cannot be sent")
            typeInto(counted, "240")
            // Nothing was sold since the 250 went in: 240 counted is 10 short.
            const typedDifference = Support.findChild(dialog, "countDifference").text
            compare(typedDifference, "الفرق: عجز 10.00 ج.م")
            mouseClick(confirm)
            tryVerify(() => !dialog.visible && summary.visible, 2000)
            compare(Support.findChild(screen, "summaryDifference").text, typedDifference)
            mouseClick(Support.findChild(screen, "newSessionButton"))
            tryVerify(() => openButton.visible, 2000)
            compare(opening.text, "", "no amount left over from the last session")
            compare(preview.text, "سيُسجَّل: 0.00 ج.م")
        }
        function cleanup() {
            Bootstrap.auth.logout()
            loader.active = false
        }
    }
}
