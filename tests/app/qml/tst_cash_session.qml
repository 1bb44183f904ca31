import QtQuick
import QtTest
import Tallyra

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
            const closeButton = findChild(screen, "closeSessionButton")
            tryVerify(() => closeButton.visible, 2000, "the start-up session is open")
            mouseClick(closeButton)
            const dialog = screen.closeDialog
            tryVerify(() => dialog.opened)
            const confirm = findChild(dialog, "confirmCloseButton")
            verify(confirm !== null)
            mouseClick(confirm)
            tryVerify(() => !dialog.visible, 2000, "the dialog closes")
            // The count against the drawer stays on screen until the cashier moves on.
            const summary = findChild(screen, "closingSummary")
            tryVerify(() => summary.visible, 2000, "a summary follows the close")
            verify(findChild(screen, "summaryDifference").text.indexOf("الفرق: ") === 0)
            const openButton = findChild(screen, "openButton")
            verify(!openButton.visible)
            mouseClick(findChild(screen, "newSessionButton"))
            tryVerify(() => openButton.visible, 2000, "the opening form replaces the closed session")
            const opening = findChild(screen, "openingField")
            const preview = findChild(opening, "amountPreview")
            typeInto(opening, "-5")
            compare(preview.text, "لا يمكن أن يكون المبلغ سالبًا")
            verify(!openButton.enabled, "a negative opening amount cannot be sent")
            typeInto(opening, "250")
            compare(preview.text, "سيُسجَّل: 250.00 ج.م")
            mouseClick(openButton)
            tryVerify(() => closeButton.visible, 2000, "a new session is open")
            compare(findChild(screen, "openingAmount").text, "250.00 ج.م")

            // The invoice count lines up with the money figures beside it.
            const values = []
            collect(screen, "statValue", values)
            compare(values.length, 6)
            for (const v of values)
                compare(v.effectiveHorizontalAlignment, values[1].effectiveHorizontalAlignment, v.text)

            // After the next close the opening form starts empty.
            mouseClick(closeButton)
            tryVerify(() => dialog.opened)
            const counted = findChild(dialog, "countedField")
            typeInto(counted, "-1")
            verify(!confirm.enabled, "a negative count cannot be sent")
            typeInto(counted, "240")
            // Other tests' sales may share this second: the figure is the drawer's, whatever it is.
            const typedDifference = findChild(dialog, "countDifference").text
            verify(typedDifference.indexOf("الفرق: ") === 0, typedDifference)
            mouseClick(confirm)
            tryVerify(() => !dialog.visible && summary.visible, 2000)
            compare(findChild(screen, "summaryDifference").text, typedDifference)
            mouseClick(findChild(screen, "newSessionButton"))
            tryVerify(() => openButton.visible, 2000)
            compare(opening.text, "", "no amount left over from the last session")
            compare(preview.text, "سيُسجَّل: 0.00 ج.م")
        }
        function collect(parent, name, out) {
            const kids = parent.children !== undefined ? parent.children : []
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].objectName === name) out.push(kids[i])
                collect(kids[i], name, out)
            }
        }
        function cleanup() {
            Bootstrap.auth.logout()
            loader.active = false
        }
    }
}
