import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The settings hub opens a screen on top of itself and takes it back after a save.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: SettingsScreen {} }

    SalesSettingsViewModel { id: stored; auth: Bootstrap.auth }

    TestCase {
        name: "SettingsHub"
        when: windowShown


        function test_open_sales_settings_and_save() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            const screen = loader.item
            // Every tile of the hub: each has its screen.
            compare(screen.hub.count, 14)
            tryVerify(() => Support.findChild(screen, "tile_changePin") !== null, 2000, "the PIN change is offered")
            tryVerify(() => Support.findChild(screen, "tile_salesSettings") !== null, 2000, "the tiles are drawn")
            const tile = Support.findChild(screen, "tile_salesSettings")
            mouseClick(tile)
            tryCompare(screen.stack, "busy", false)
            compare(screen.stack.depth, 2)
            const page = screen.stack.currentItem
            const taxSwitch = Support.findChild(page, "taxSwitch")
            const included = Support.findChild(page, "taxIncludedSwitch")
            verify(taxSwitch.switchedOn)
            mouseClick(taxSwitch)
            verify(!taxSwitch.switchedOn)
            verify(!included.switchedOn && !included.enabled, "tax off takes the included switch with it")
            page.content.vm.save()  // the button sits below the fold of this window
            tryCompare(screen.stack, "depth", 1)
            compare(Support.findChild(screen, "messageText").text, "تم الحفظ")

            verify(!screen.goBack(), "nothing to close on the hub")
            stored.load()
            verify(!stored.taxEnabled, "the saved switch is read back")
        }

        function test_sign_out_tile() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            tryVerify(() => Support.findChild(loader.item, "tile_logout") !== null, 2000, "the tiles are drawn")
            const logout = Support.findChild(loader.item, "tile_logout")
            mouseClick(logout)
            verify(!Bootstrap.auth.isAuthenticated)
        }

        function cleanup() {
            Bootstrap.auth.logout()
            loader.active = false
        }
    }
}
