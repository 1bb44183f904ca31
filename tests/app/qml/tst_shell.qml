import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The frame shows every path from the screen table's file, and its menus mark
// the router's path however the user got there.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: AppShell {} }

    TestCase {
        name: "Shell"
        when: windowShown

        // The entries of a menu drawn as marked, by object name.
        function markedIn(item, prefix) {
            let marked = []
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i) {
                if (kids[i].objectName.startsWith(prefix) && kids[i].current && kids[i].visible) marked.push(kids[i].objectName)
                marked = marked.concat(markedIn(kids[i], prefix))
            }
            return marked
        }
        function inSight(list, entry) {
            const top = entry.y - list.contentY
            return top >= -1 && top + entry.height <= list.height + 1
        }
        function initTestCase() {
            verify(posFixture.setUpShop("grocery"))
        }
        function openFrame() {
            tryCompare(Bootstrap, "stage", Bootstrap.Ready)
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            tryVerify(() => loader.status === Loader.Ready)
            return loader.item
        }

        function cleanup() {
            loader.active = false
            root.width = 1280
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        function test_every_screen_file_of_the_table_loads() {
            tryCompare(Bootstrap, "stage", Bootstrap.Ready)
            const urls = Bootstrap.router.screenUrls()
            verify(urls.length > 0)
            for (const url of urls) {
                const component = Qt.createComponent(url)
                compare(component.status, Component.Ready, url + ": " + component.errorString())
            }
        }

        function test_each_path_shows_its_screen_and_the_sidebar_marks_it() {
            const frame = openFrame()
            const screens = Support.findChild(frame, "screenLoader")
            const list = Support.findChild(frame, "sidebarEntries")
            // From the last entry back, so each one has to be scrolled into sight.
            const items = Bootstrap.router.sidebarItems.slice().reverse()
            for (const item of items) {
                Bootstrap.router.go(item.path)
                compare(Bootstrap.router.currentPath, item.path)
                tryCompare(screens, "status", Loader.Ready)
                const url = Bootstrap.router.currentScreenUrl.toString()
                if (url === "") {
                    verify(screens.source.toString().endsWith("/shell/PlaceholderScreen.qml"), item.path)
                    compare(screens.item.title, item.label, "the placeholder says the screen's title")
                } else {
                    compare(screens.source.toString(), url, item.path)
                }
                if (item.path === "/pos") continue  // the sales screen keeps the width; its sidebar is the drawer
                tryVerify(() => Support.findChild(list, "nav_" + item.path) !== null, 2000, item.path + " is drawn")
                const entry = Support.findChild(list, "nav_" + item.path)
                tryVerify(() => inSight(list, entry), 2000, item.path + " is in sight")
                compare(markedIn(list, "nav_"), ["nav_" + item.path])
            }
            // A path no menu lists marks nothing.
            Bootstrap.router.go("/hold-invoices")
            compare(markedIn(list, "nav_"), [])
        }

        function test_the_rail_marks_only_its_own_entries() {
            const frame = openFrame()
            frame.sidebarExpanded = false
            for (const item of Bootstrap.router.compactItems) {
                if (item.path === "/pos") continue
                Bootstrap.router.go(item.path)
                tryVerify(() => markedIn(frame, "rail_").length === 1, 2000, item.path)
                compare(markedIn(frame, "rail_"), ["rail_" + item.path])
            }
            Bootstrap.router.go("/backup")  // not on the rail
            compare(markedIn(frame, "rail_"), [])
        }

        function test_the_frame_answers_the_screens_requests() {
            const frame = openFrame()
            Bootstrap.router.go("/pos")
            const screens = Support.findChild(frame, "screenLoader")
            tryCompare(screens, "status", Loader.Ready)
            const pos = screens.item
            compare(pos.objectName, "posRoute")
            tryVerify(() => Support.findChild(pos, "cartLoader").item !== null, 2000, "the sales screen gets the cart panel")
            pos.menuRequested()
            tryCompare(frame.drawer, "opened", true)
            frame.drawer.close()
            tryCompare(frame.drawer, "visible", false)
            pos.heldInvoicesRequested()
            compare(Bootstrap.router.currentPath, "/hold-invoices")
            tryCompare(screens.item, "objectName", "holdInvoicesScreen")
            screens.item.notice("رسالة من الشاشة", "success")
            tryCompare(Support.findChild(frame, "shellMessageBar"), "text", "رسالة من الشاشة")
        }

        // Labels take the shop's symbol as soon as it is saved.
        function test_labels_follow_the_currency_setting() {
            tryCompare(Bootstrap, "stage", Bootstrap.Ready)
            compare(ShopFormat.currencySymbol, "ج.م")
            posFixture.setSetting("currency_symbol", "ر.س")
            tryCompare(ShopFormat, "currencySymbol", "ر.س")
            compare(ShopFormat.currencyNote, " (ر.س)")
            posFixture.setSetting("currency_symbol", "ج.م")
            tryCompare(ShopFormat, "currencySymbol", "ج.م")
        }

        function test_narrow_bottom_bar_marks_the_path_and_opens_the_menu() {
            root.width = 390
            root.height = 844
            const frame = openFrame()
            for (const item of Bootstrap.router.bottomItems) {
                Bootstrap.router.go(item.path)
                tryVerify(() => markedIn(frame, "bottom_").length === 1, 2000, item.path)
                compare(markedIn(frame, "bottom_"), ["bottom_" + item.path])
            }
            Bootstrap.router.go("/cash-sessions")
            compare(markedIn(frame, "bottom_"), [], "a screen the bar does not list marks nothing")
            // Every other screen, and the sign-out, through the menu.
            mouseClick(Support.findChild(frame, "bottomMenu"))
            tryCompare(frame.drawer, "opened", true)
            const entry = Support.findChild(frame.drawer.contentItem, "nav_/customers")
            verify(entry !== null)
            mouseClick(entry)
            compare(Bootstrap.router.currentPath, "/customers")
            tryCompare(frame.drawer, "visible", false)
            root.height = 800
        }
    }
}
