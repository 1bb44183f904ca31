import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The print templates as an administrator keeps them: a new one, edited,
// made the default, removed at once and put back; with none left the screen
// says what templates are and leads to the printing settings.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }
    Component { id: templatesScreen; PrintTemplatesScreen {} }

    TestCase {
        name: "PrintTemplates"
        when: windowShown

        function initTestCase() {
            verify(posFixture.setUpShop("grocery"))
            verify(Bootstrap.auth.signIn("7403"))
        }
        function cleanupTestCase() {
            loader.sourceComponent = undefined
            Bootstrap.auth.logout()
        }
        function show() {
            loader.sourceComponent = templatesScreen
            tryVerify(() => loader.status === Loader.Ready && loader.item !== null)
            return loader.item
        }
        function rowNamed(screen, name) {
            const model = screen.model
            for (let row = 0; row < model.count; ++row) {
                const index = model.index(row, 0)
                if (model.data(index, Qt.UserRole + 2) === name)
                    return Support.findChild(screen, "template_" + model.data(index, Qt.UserRole + 1))
            }
            return null
        }
        function typeText(text) { for (const ch of text) keyClick(ch) }
        // Every template removed, one at a time as the list follows.
        function removeAll(screen) {
            while (screen.model.count > 0) {
                const left = screen.model.count
                verify(screen.model.remove(screen.model.data(screen.model.index(0, 0), Qt.UserRole + 1)))
                tryCompare(screen.model, "count", left - 1)
            }
        }

        function test_1_add_edit_default_remove_and_undo() {
            const screen = show()
            const shipped = screen.model.count
            verify(shipped > 0, "the shipped templates are listed")

            // A new template.
            mouseClick(Support.findChild(screen, "addTemplateButton"))
            const dialog = screen.templateDialog
            tryVerify(() => dialog.opened)
            compare(dialog.title, "قالب جديد")
            Support.findChild(dialog.contentItem, "templateNameField").text = "قالب الفرع"
            mouseClick(Support.findChild(dialog.contentItem, "choice_A4"))
            mouseClick(Support.findChild(dialog.contentItem, "saveTemplateButton"))
            tryVerify(() => !dialog.visible)
            tryCompare(screen.model, "count", shipped + 1)
            let row = null
            tryVerify(() => (row = rowNamed(screen, "قالب الفرع")) !== null, 2000, "the new template is listed at once")

            // Edited: the dialog starts from it.
            mouseClick(Support.findChild(row, "editTemplateButton"))
            tryVerify(() => dialog.opened)
            compare(dialog.title, "تعديل القالب")
            compare(Support.findChild(dialog.contentItem, "templateNameField").text, "قالب الفرع")
            const nameField = Support.findChild(dialog.contentItem, "templateNameField").field
            nameField.forceActiveFocus()
            keyClick(Qt.Key_End)
            typeText(" 2")
            mouseClick(Support.findChild(dialog.contentItem, "saveTemplateButton"))
            tryVerify(() => !dialog.visible)
            tryVerify(() => (row = rowNamed(screen, "قالب الفرع 2")) !== null)

            // The default: its button goes, the star comes.
            mouseClick(Support.findChild(row, "setDefaultButton"))
            tryVerify(() => { row = rowNamed(screen, "قالب الفرع 2"); return row && !Support.findChild(row, "setDefaultButton").visible })

            // Removed at once, and put back.
            mouseClick(Support.findChild(row, "removeTemplateButton"))
            tryCompare(screen.model, "count", shipped)
            const strip = Support.findChild(screen, "undoStrip")
            tryVerify(() => strip.visible)
            mouseClick(Support.findChild(strip, "undoRemoveButton"))
            tryCompare(screen.model, "count", shipped + 1)
            tryVerify(() => !strip.visible)
            tryVerify(() => (row = rowNamed(screen, "قالب الفرع 2")) !== null)
            verify(!Support.findChild(row, "setDefaultButton").visible, "still the default")
        }

        function test_2_with_none_left_the_screen_leads_to_the_printing_settings() {
            const screen = show()
            removeAll(screen)
            const intro = Support.findChild(screen, "templatesIntro")
            tryVerify(() => intro.visible)
            mouseClick(Support.findChild(screen, "restoreTemplatesButton"))
            tryVerify(() => screen.model.count > 0)
            compare(screen.messageBar.text, "تم استرجاع القوالب الافتراضية")
            removeAll(screen)
            tryVerify(() => intro.visible)
            const open = Support.findChild(intro, "openPrintingSettingsButton")
            tryVerify(() => open.visible && open.enabled)
            open.clicked()
            tryCompare(Bootstrap.router, "currentPath", "/printing-settings")
        }
    }
}
