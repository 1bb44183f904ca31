import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// Closing the running session and opening a new one, as a cashier would.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: CashSessionScreen {} }

    TestCase {
        name: "CashSession"
        when: windowShown

        function typeInto(fieldContainer, text) {
            const field = fieldContainer.field
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text) keyClick(ch)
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
