import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// Importing a file as an administrator: the cancel button shows while it
// runs, the result card and the log appear, and the button is back once the
// worker is done.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: CsvImportScreen {} }

    TestCase {
        name: "CsvImport"
        when: windowShown


        function test_import_shows_the_report() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            const result = Support.findChild(screen, "resultCard")
            const button = Support.findChild(screen, "chooseFileButton")
            verify(!result.visible, "no result before an import")
            compare(button.text, "اختيار ملف CSV")

            const cancel = Support.findChild(screen, "cancelImportButton")
            verify(!cancel.visible, "nothing to cancel before an import")
            verify(screen.viewModel.importFile(Qt.resolvedUrl("data/products.csv")))
            verify(cancel.visible && cancel.enabled, "the running import can be cancelled")
            tryCompare(button, "enabled", true, 10000)
            verify(!cancel.visible)
            verify(result.visible)
            compare(Support.findChild(screen, "importedCount").text, "تم الاستيراد: 1")
            compare(Support.findChild(screen, "errorCount").text, "الأخطاء: 2")
            const log = Support.findChild(screen, "logList")
            verify(log.visible)
            compare(log.count, 3)
            compare(screen.viewModel.log.data(screen.viewModel.log.index(2, 0)), "اكتمل الاستيراد: 1 منتج، 2 خطأ")
            posFixture.removeProductsWithBarcodes(["9001"])
            Bootstrap.auth.logout()
        }
    }
}
