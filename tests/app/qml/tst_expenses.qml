import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The add-expense dialog stays open with the reason for a refused amount and
// closes once the expense is stored; the list then shows it.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: ExpensesScreen {} }

    TestCase {
        name: "Expenses"
        when: windowShown

        function typeText(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text) keyClick(ch)
        }

        function test_add_an_expense() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            const before = screen.model.count
            mouseClick(Support.findChild(screen, "addExpenseButton"))
            const dialog = screen.addDialog
            tryCompare(dialog, "opened", true)

            typeText(Support.findChild(dialog, "expenseCategoryField").field, "electricity")
            typeText(Support.findChild(dialog, "expenseAmountField").field, "0")
            mouseClick(Support.findChild(dialog, "saveExpenseButton"))
            compare(Support.findChild(dialog, "amountError").text, "أدخل مبلغًا أكبر من صفر")
            verify(dialog.opened, "a refused amount keeps the dialog open")

            typeText(Support.findChild(dialog, "expenseAmountField").field, "12.5")
            mouseClick(Support.findChild(dialog, "saveExpenseButton"))
            tryCompare(dialog, "visible", false)
            tryCompare(screen.model, "count", before + 1)
            Bootstrap.auth.logout()
        }
    }
}
