import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// An administrator adds a category with a colour swatch, is told the name is
// needed first, and removes it after the question.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: CategoriesScreen {} }

    TestCase {
        name: "Categories"
        when: windowShown

        function typeText(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            for (const ch of text) keyClick(ch)
        }

        function test_add_and_remove_a_category() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            const before = screen.model.count

            mouseClick(Support.findChild(screen, "newCategoryButton"))
            const dialog = screen.dialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "إضافة فئة")
            const content = dialog.contentItem
            verify(!Support.findChild(content, "removePictureButton").enabled, "no picture yet")
            mouseClick(Support.findChild(content, "saveCategoryButton"))
            compare(Support.findChild(content, "categoryNameError").text, "الاسم مطلوب")
            verify(dialog.opened)

            typeText(Support.findChild(content, "categoryNameField").field, "Summer")
            Support.findChild(content, "swatch8").clicked()  // below the picture buttons, out of the scrolled view
            compare(dialog.form.colorText, "#DC2626")
            compare(Support.findChild(content, "currentColorDisc").color, "#dc2626")
            Support.findChild(content, "categoryVisibleSwitch").clicked()  // below the fold of the scrolled form
            compare(dialog.form.active, false)
            mouseClick(Support.findChild(content, "saveCategoryButton"))
            tryCompare(dialog, "visible", false)
            tryCompare(screen.model, "count", before + 1)
            tryCompare(Support.findChild(screen, "messageText"), "text", "تم إضافة الفئة")

            const view = Support.findChild(screen, "categoriesList")
            let tile = null
            tryVerify(() => (tile = view.itemAtIndex(before)) !== null)
            compare(tile.name, "Summer")
            verify(Support.findChild(tile, "hiddenMark").visible, "hidden from the sales screen")

            mouseClick(Support.findChild(tile, "removeCategory" + before))
            tryCompare(screen.removeDialog, "opened", true)
            compare(Support.findChild(screen.removeDialog.contentItem, "confirmText").text,
                    "هل تريد حذف \"Summer\"؟ المنتجات لن تحذف.")
            mouseClick(Support.findChild(screen.removeDialog.contentItem, "confirmRemoveCategory"))
            tryCompare(screen.model, "count", before)
            tryCompare(Support.findChild(screen, "messageText"), "text", "تم حذف الفئة")
        }
        function cleanup() {
            loader.active = false
            Bootstrap.auth.logout()
        }
    }
}
