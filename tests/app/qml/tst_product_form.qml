import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// A shopkeeper adds a product, edits one while it changes elsewhere, and
// builds an offer from three products picked by search: what is typed is
// what is stored, and refusals keep the database untouched.
Item {
    id: root
    width: 1000
    height: 1300  // the whole form without scrolling, so every click is a real one
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    property var productId: 0
    Loader {
        id: loader
        anchors.fill: parent
        active: false
        sourceComponent: ProductFormScreen { productId: root.productId }
    }
    SignalSpy { id: savedSpy; signalName: "saved" }
    // Another list of the catalog: it shows a committed write once that
    // write has been announced to every live view.
    InventoryListModel { id: watcher; businessType: Bootstrap.businessTypeName; query: "TEA-1" }

    TestCase {
        name: "ProductForm"
        when: windowShown

        function typeText(field, text) {
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const ch of text) keyClick(ch)
        }
        function openForm(id) {
            // The catalog checks who saves: a manager or the administrator.
            if (!Bootstrap.auth.isAuthenticated) verify(Bootstrap.auth.signIn("7403"))
            root.productId = id
            loader.active = true
            const screen = loader.item
            savedSpy.target = screen
            savedSpy.clear()
            return screen
        }
        function field(screen, name) { return Support.findChild(screen, name).field }
        function picker(screen) {
            for (let i = 0; i < screen.resources.length; ++i)
                if (screen.resources[i].objectName === "componentPicker") return screen.resources[i]
            return null
        }

        function test_add_a_plain_product_refusing_unreadable_prices_data() {
            return [
                { tag: "infinity", price: "inf" },
                { tag: "letters", price: "abc" },
            ]
        }
        function test_add_a_plain_product_refusing_unreadable_prices(data) {
            const rowsBefore = posFixture.productRowCount()
            const screen = openForm(0)
            compare(Support.findChild(screen, "appBarTitle").text, "إضافة منتج")
            // The test shop is a general one: its new products count no stock until asked to.
            verify(!Support.findChild(screen, "stockField").visible)
            mouseClick(Support.findChild(screen, "trackStockSwitch"))
            verify(Support.findChild(screen, "stockField").visible)

            typeText(field(screen, "nameField"), "Cola Zero")
            typeText(field(screen, "barcodeField"), "CZ-500")
            typeText(field(screen, "stockField"), "40")
            typeText(field(screen, "priceField"), data.price)
            mouseClick(Support.findChild(screen, "saveButton"))
            compare(Support.findChild(screen, "priceError").text, "السعر غير صالح")
            compare(savedSpy.count, 0)
            compare(posFixture.productRowCount(), rowsBefore, "a refused price writes nothing")

            typeText(field(screen, "priceField"), "12.5")
            mouseClick(Support.findChild(screen, "saveButton"))
            tryCompare(savedSpy, "count", 1)
            compare(savedSpy.signalArguments[0][0], "تم إضافة المنتج")
            compare(Support.findChild(screen, "priceError").text, "")
            compare(posFixture.productWithBarcode("CZ-500"), "Cola Zero|1250|CZ-500|40|1|0")
            compare(posFixture.productRowCount(), rowsBefore + 1)
        }

        function test_edit_keeps_what_was_typed_when_the_product_changes_elsewhere() {
            const id = posFixture.addProduct("Tea", "TEA-1", 750, 30)
            const screen = openForm(id)
            compare(Support.findChild(screen, "appBarTitle").text, "تعديل منتج")
            compare(field(screen, "nameField").text, "Tea")
            compare(field(screen, "barcodeField").text, "TEA-1")
            compare(field(screen, "priceField").text, "7.50")
            compare(field(screen, "stockField").text, "30")
            compare(Support.findChild(screen, "saveButton").text, "حفظ التعديلات")

            typeText(field(screen, "nameField"), "Green Tea")
            verify(posFixture.renameProduct(id, "Black Tea", 900))
            tryVerify(() => watcher.count === 1 && watcher.nameAt(0) === "Black Tea", 3000,
                      "the other write was committed and announced")
            compare(field(screen, "nameField").text, "Green Tea")
            compare(field(screen, "priceField").text, "7.50", "the form was filled once, on opening")

            mouseClick(Support.findChild(screen, "saveButton"))
            tryCompare(savedSpy, "count", 1)
            compare(savedSpy.signalArguments[0][0], "تم تحديث المنتج")
            compare(posFixture.productWithBarcode("TEA-1"), "Green Tea|750|TEA-1|30|1|0")
        }

        // Opens the picker, searches, and picks the one product found.
        function pickComponent(screen, search, expectedName) {
            const dialog = picker(screen)
            mouseClick(Support.findChild(screen, "addComponentButton"))
            tryCompare(dialog, "opened", true)
            const searchField = Support.findChild(dialog.contentItem, "componentSearchField")
            const list = Support.findChild(dialog.contentItem, "componentCandidates")
            compare(searchField.text, "", "each opening starts a new search")
            tryVerify(() => list.count >= 3, 3000, "every product is offered before the search")
            typeText(searchField, search)
            tryCompare(list, "count", 1)
            let row = null
            tryVerify(() => (row = list.itemAtIndex(0)) !== null)
            compare(row.name, expectedName)
            mouseClick(row)
            tryCompare(dialog, "visible", false)
        }

        function test_an_offer_needs_components_and_stores_the_picked_ones() {
            const burger = posFixture.addProduct("Burger", "BRG-1", 4500, 10)
            const fries = posFixture.addProduct("Fries", "FRS-1", 2000, 10)
            const cola = posFixture.addProduct("Cola", "COL-1", 1500, 10)
            const rowsBefore = posFixture.productRowCount()
            const screen = openForm(0)
            typeText(field(screen, "nameField"), "Meal Box")
            typeText(field(screen, "barcodeField"), "MEAL-1")
            typeText(field(screen, "priceField"), "95")
            mouseClick(Support.findChild(screen, "offerSwitch"))
            verify(screen.vm.isOffer)
            verify(Support.findChild(screen, "addComponentButton").visible)
            verify(!Support.findChild(screen, "stockField").visible, "an offer keeps no stock of its own")

            mouseClick(Support.findChild(screen, "saveButton"))
            compare(Support.findChild(screen, "formError").text, "حدث خطأ: أضف مكوّن واحد على الأقل للعرض")
            compare(savedSpy.count, 0)
            compare(posFixture.productRowCount(), rowsBefore, "a refused offer writes nothing")

            pickComponent(screen, "Burg", "Burger")
            pickComponent(screen, "FRS-1", "Fries")  // by barcode
            pickComponent(screen, "Col", "Cola")
            const lines = screen.vm.components
            compare(lines.length, 3)
            compare([lines[0].name, lines[1].name, lines[2].name], ["Burger", "Fries", "Cola"])

            mouseClick(Support.findChild(Support.findChild(screen, "componentLine0"), "increaseComponent"))
            // The lines are drawn anew from the changed list: look the first one up again.
            compare(Support.findChild(Support.findChild(screen, "componentLine0"), "componentQty").text, "الكمية داخل العرض: 2")

            mouseClick(Support.findChild(screen, "saveButton"))
            tryCompare(savedSpy, "count", 1)
            compare(savedSpy.signalArguments[0][0], "تم إضافة المنتج")
            compare(Support.findChild(screen, "formError").text, "")
            compare(posFixture.productWithBarcode("MEAL-1"), "Meal Box|9500|MEAL-1|0|0|1")
            compare(posFixture.offerComponents(posFixture.productIdWithBarcode("MEAL-1")),
                    [burger + " x2", fries + " x1", cola + " x1"])
        }

        function cleanup() {
            loader.active = false
            root.productId = 0
            savedSpy.target = null
            posFixture.removeAddedProducts()
            posFixture.removeProductsWithBarcodes(["CZ-500", "MEAL-1"])
        }
    }
}
