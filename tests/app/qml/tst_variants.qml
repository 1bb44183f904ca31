import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra

// A manager adds a metre variant drawing on the product's stock, is refused
// an unreadable price on the way, and deletes it from the row's menu.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property var productId: 0
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: VariantsScreen { productId: root.productId; productName: "ماسورة" }
    }

    TestCase {
        name: "Variants"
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
            keyClick(Qt.Key_Delete)
            for (const ch of text) keyClick(ch)
        }

        function test_add_refuse_and_delete_a_variant() {
            verify(Bootstrap.auth.signIn("7403"))
            root.productId = posFixture.addProduct("ماسورة", "PIPE-Q", 500, 1000)
            loader.active = true
            const screen = loader.item
            compare(findChild(screen, "emptyTitle").text, "لا توجد متغيرات")

            mouseClick(findChild(screen, "emptyAddVariantButton"))
            const dialog = screen.dialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "إضافة متغير")
            const content = dialog.contentItem
            typeText(findChild(content, "variantUnitField").field, "metre")
            const multiplier = findChild(content, "variantMultiplierField")
            verify(!multiplier.visible, "own stock until the switch is on")
            findChild(content, "variantDeductSwitch").clicked()  // below the fold of the scrolled form
            verify(multiplier.visible)
            verify(!findChild(content, "variantQuantityField").visible)
            typeText(multiplier.field, "100")

            const price = findChild(content, "variantPriceField").field
            typeText(price, "inf")
            mouseClick(findChild(content, "saveVariantButton"))
            compare(findChild(content, "variantPriceLine").text, "السعر غير صالح: اكتب رقمًا مثل 12.50")
            verify(dialog.opened, "the dialog stays open")
            compare(screen.model.count, 0)

            typeText(price, "7")
            compare(findChild(content, "variantPriceLine").text, "سيُسجَّل: 7.00 ج.م")
            mouseClick(findChild(content, "saveVariantButton"))
            tryCompare(dialog, "visible", false)
            tryCompare(screen.model, "count", 1)
            tryCompare(findChild(screen, "messageText"), "text", "تم إضافة المتغير")

            const view = findChild(screen, "variantsList")
            tryVerify(() => view.itemAtIndex(0) !== null)
            const row = view.itemAtIndex(0)
            compare(row.title, "metre")
            compare(row.subtitle, "يخصم 100 من مخزون المنتج الأساسي | السعر: 7.00 ج.م")

            mouseClick(findChild(row, "variantActions0"))
            const overlay = root.Overlay.overlay
            let remove = null
            tryVerify(() => (remove = findChild(overlay, "deleteVariant0")) !== null && remove.visible)
            mouseClick(remove)
            tryCompare(screen.model, "count", 0)
            tryCompare(findChild(screen, "messageText"), "text", "تم حذف المتغير")
        }
        function cleanup() {
            loader.active = false
            posFixture.removeAddedProducts()
            Bootstrap.auth.logout()
        }
    }
}
