import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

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
            compare(Support.findChild(screen, "emptyTitle").text, "لا توجد متغيرات")

            mouseClick(Support.findChild(screen, "emptyAddVariantButton"))
            const dialog = screen.dialog
            tryCompare(dialog, "opened", true)
            compare(dialog.title, "إضافة متغير")
            const content = dialog.contentItem
            typeText(Support.findChild(content, "variantUnitField").field, "metre")
            const multiplier = Support.findChild(content, "variantMultiplierField")
            verify(!multiplier.visible, "own stock until the switch is on")
            Support.findChild(content, "variantDeductSwitch").clicked()  // below the fold of the scrolled form
            verify(multiplier.visible)
            verify(!Support.findChild(content, "variantQuantityField").visible)
            typeText(multiplier.field, "100")

            const price = Support.findChild(content, "variantPriceField").field
            typeText(price, "inf")
            mouseClick(Support.findChild(content, "saveVariantButton"))
            compare(Support.findChild(content, "variantPriceLine").text, "السعر غير صالح: اكتب رقمًا مثل 12.50")
            verify(dialog.opened, "the dialog stays open")
            compare(screen.model.count, 0)

            typeText(price, "7")
            compare(Support.findChild(content, "variantPriceLine").text, "سيُسجَّل: 7.00 ج.م")
            mouseClick(Support.findChild(content, "saveVariantButton"))
            tryCompare(dialog, "visible", false)
            tryCompare(screen.model, "count", 1)
            tryCompare(Support.findChild(screen, "messageText"), "text", "تم إضافة المتغير")

            const view = Support.findChild(screen, "variantsList")
            tryVerify(() => view.itemAtIndex(0) !== null)
            const row = view.itemAtIndex(0)
            compare(row.title, "metre")
            compare(row.subtitle, "يخصم 100 من مخزون المنتج الأساسي | السعر: 7.00 ج.م")

            mouseClick(Support.findChild(row, "variantActions0"))
            const overlay = root.Overlay.overlay
            let remove = null
            tryVerify(() => (remove = Support.findChild(overlay, "deleteVariant0")) !== null && remove.visible)
            mouseClick(remove)
            tryCompare(screen.model, "count", 0)
            tryCompare(Support.findChild(screen, "messageText"), "text", "تم حذف المتغير")
        }
        function cleanup() {
            loader.active = false
            posFixture.removeAddedProducts()
            Bootstrap.auth.logout()
        }
    }
}
