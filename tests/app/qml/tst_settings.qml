import QtQuick
import QtTest
import Tallyra

// The settings hub opens a screen on top of itself and takes it back after a save.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: SettingsScreen {} }

    SalesSettingsViewModel { id: restore; auth: Bootstrap.auth }

    TestCase {
        name: "SettingsHub"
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

        function test_open_sales_settings_and_save() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            // Every tile but the printing and device screens, which do not exist yet.
            compare(screen.hub.count, 11)
            tryVerify(() => findChild(screen, "tile_changePin") !== null, 2000, "the PIN change is offered")
            verify(findChild(screen, "tile_printing") === null)
            verify(findChild(screen, "tile_device") === null)
            tryVerify(() => findChild(screen, "tile_salesSettings") !== null, 2000, "the tiles are drawn")
            const tile = findChild(screen, "tile_salesSettings")
            mouseClick(tile)
            tryCompare(screen.stack, "busy", false)
            compare(screen.stack.depth, 2)
            const page = screen.stack.currentItem
            const taxSwitch = findChild(page, "taxSwitch")
            const included = findChild(page, "taxIncludedSwitch")
            verify(taxSwitch.switchedOn)
            mouseClick(taxSwitch)
            verify(!taxSwitch.switchedOn)
            verify(!included.switchedOn && !included.enabled, "tax off takes the included switch with it")
            page.content.vm.save()  // the button sits below the fold of this window
            tryCompare(screen.stack, "depth", 1)
            compare(findChild(screen, "messageText").text, "تم الحفظ")

            verify(!screen.goBack(), "nothing to close on the hub")
            // Tax back on for the other tests of this database.
            restore.load()
            verify(!restore.taxEnabled, "the saved switch is read back")
            restore.taxEnabled = true
            verify(restore.save())
        }

        function test_sign_out_tile() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            tryVerify(() => findChild(loader.item, "tile_logout") !== null, 2000, "the tiles are drawn")
            const logout = findChild(loader.item, "tile_logout")
            mouseClick(logout)
            verify(!Bootstrap.auth.isAuthenticated)
        }

        function cleanup() {
            Bootstrap.auth.logout()
            loader.active = false
        }
    }
}
