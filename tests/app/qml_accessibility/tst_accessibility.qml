import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "../qml/TestSupport.js" as Support

// Every screen a screen reader can meet, walked for controls without an
// accessible name: the frame, every path of the frame an administrator may
// open (read from the router's table), the screens the settings hub opens,
// the forms and dialogs their buttons open, and the screens before the frame.
// Each row logs its unnamed controls ("unnamed control: <screen>: <type> …")
// and fails. Its own test entry, apart from the other Qt Quick tests:
//   ctest --test-dir build/default -R qml_accessibility --output-on-failure
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }

    Component { id: shell; AppShell {} }
    Component { id: loginScreen; PinLoginScreen {} }
    Component { id: deviceScreen; DeviceRoleSetupScreen {} }
    Component { id: businessScreen; BusinessTypeSetupScreen {} }
    Component { id: loadingScreen; BrandLoadingScreen { message: "جاري تجهيز تاليرا" } }
    Component { id: failureScreen; StartupFailureScreen { errorText: "تعذر فتح قاعدة البيانات" } }

    // What the walk must flag and what it must let pass.
    Component {
        id: probes
        Column {
            Button { objectName: "namedByText"; text: "حفظ" }
            Button { objectName: "namedExplicitly"; icon.name: "close"; Accessible.name: "إغلاق" }
            ToolButton { objectName: "iconOnly"; icon.name: "close" }
            TextField { objectName: "fieldWithHintOnly"; placeholderText: "بحث" }
            TextField { objectName: "namedField"; Accessible.name: "البحث" }
            Rectangle {
                width: 40; height: 40
                Accessible.name: "إضافة"
                MouseArea { objectName: "areaOnANamedItem"; anchors.fill: parent; onClicked: {} }
            }
            Rectangle {
                width: 40; height: 40
                MouseArea { objectName: "silentArea"; anchors.fill: parent; onClicked: {} }
            }
            Rectangle {
                width: 40; height: 40
                MouseArea { objectName: "hoverOnly"; anchors.fill: parent; hoverEnabled: true }
            }
            Rectangle {
                objectName: "tappable"
                width: 40; height: 40
                TapHandler { onTapped: {} }
            }
            Item { objectName: "focusable"; width: 40; height: 40; activeFocusOnTab: true }
            Button { objectName: "hidden"; visible: false }
            Button { objectName: "disabled"; enabled: false }
            Text { text: "نص" }
        }
    }

    TestCase {
        id: testCase
        name: "Accessibility"
        when: windowShown

        property var sizes: [{ tag: "1280x800", width: 1280, height: 800 }, { tag: "390x844", width: 390, height: 844 }]
        property string invoiceNumber: ""
        property var invoiceId: 0
        property var productId: 0

        function initTestCase() {
            // A restaurant, so that the table map is one of the screens too.
            verify(posFixture.setUpShop("restaurant"))
            posFixture.setSetting("auto_print_after_sale", "false")
            verify(Bootstrap.auth.signIn("7403"))
            posFixture.ensureOpenCashSession(1)
            // A sale to show and refund, and a product with variants to open.
            posFixture.postCashSale("شاي الفحص", 1250, 2)
            invoiceNumber = posFixture.lastInvoiceNumber()
            invoiceId = posFixture.lastInvoiceId()
            productId = posFixture.addProduct("ماسورة الفحص", "A11Y-1", 500, 10)
            Bootstrap.auth.logout()
        }
        function cleanup() {
            closePopups()
            loader.sourceComponent = undefined
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        // Every Popup declared under `item` (dialogs inside dialogs included).
        function popupsUnder(item, out) {
            if (!item) return out
            const resources = item.resources !== undefined ? item.resources : []
            for (let i = 0; i < resources.length; ++i) {
                const popup = resources[i]
                if (popup && popup.opened !== undefined && typeof popup.close === "function") {
                    out.push(popup)
                    popupsUnder(popup.contentItem, out)
                }
            }
            const kids = item.children !== undefined ? item.children : []
            for (let i = 0; i < kids.length; ++i) popupsUnder(kids[i], out)
            return out
        }
        function openPopups() { return popupsUnder(root, []).filter(p => p.visible) }
        function closePopups() {
            for (const popup of openPopups()) popup.close()
            tryVerify(() => openPopups().length === 0, 3000, "every dialog has closed")
        }

        function show(component, size) {
            root.width = size.width
            root.height = size.height
            loader.sourceComponent = component
            tryVerify(() => loader.status === Loader.Ready && loader.item !== null)
            waitForRendering(loader.item)
            return loader.item
        }
        // The frame at `path`, signed in as the administrator.
        function route(size, path) {
            if (!Bootstrap.auth.isAuthenticated) verify(Bootstrap.auth.signIn("7403"))
            const frame = show(shell, size)
            Bootstrap.router.go(path)
            tryCompare(Bootstrap.router, "currentPath", path)
            const holder = Support.findChild(frame, "screenLoader")
            tryVerify(() => holder.status === Loader.Ready && holder.item !== null, 3000, path + " is shown")
            waitForRendering(holder.item)
            return holder.item
        }

        function walk(item, label, skip) { return accessibility.unnamedControls(item, label, skip || null) }
        // `trigger` opens a dialog or menu as its button would; what is open is walked, then closed.
        function walkPopup(label, trigger) {
            trigger()
            tryVerify(() => openPopups().length > 0 && openPopups().every(p => p.opened), 3000, label + " opens")
            const found = walk(root.Overlay.overlay, label)
            closePopups()
            return found
        }
        // `open` pushes a screen onto `stack`; it is walked inside `screen`, with
        // what `inside` opens from it (given the pushed page), then taken back.
        function walkPage(label, screen, stack, open, inside) {
            const depth = stack.depth
            open()
            tryVerify(() => stack.depth === depth + 1 && !stack.busy, 3000, label + " is pushed")
            waitForRendering(stack.currentItem)
            let found = walk(screen, label)
            if (inside) found = found.concat(inside(stack.currentItem))
            stack.pop()
            tryVerify(() => stack.depth === depth && !stack.busy)
            return found
        }
        function press(scope, name) {
            const button = Support.findChild(scope, name)
            verify(button !== null, name + " is on the screen")
            button.clicked()
        }

        // The forms, pages and dialogs each screen's own buttons open.
        function extras(path, screen) {
            switch (path) {
            case "/pos": {
                let found = []
                // On a narrow window the cart is a view of its own.
                if (!screen.wide) {
                    screen.toggleCart()
                    tryVerify(() => Support.findChild(screen, "cartLoader").item !== null)
                    waitForRendering(screen)
                    found = found.concat(walk(screen, path + " cart"))
                }
                // The frame's menu, a drawer beside the wide sales screen.
                if (screen.wide) found = found.concat(walkPopup(path + " menu", () => press(screen, "menuButton")))
                const panel = Support.findChild(screen, "cartLoader").item
                verify(panel !== null, "the cart panel is shown")
                tryVerify(() => Support.findChild(panel, "discountButton") !== null, 3000, "the cart shows its line")
                found = found.concat(walkPopup(path + " checkout", () => press(panel, "payCartButton")))
                found = found.concat(walkPopup(path + " line discount", () => press(panel, "discountButton")))
                found = found.concat(walkPopup(path + " line notes", () => press(panel, "notesButton")))
                found = found.concat(walkPopup(path + " customer", () => press(panel, "changeCustomerButton")))
                found = found.concat(walkPopup(path + " clear the cart", () => press(panel, "clearCartButton")))
                return found
            }
            case "/inventory":
                return walkPage(path + " new product", screen, screen.stack, () => screen.openForm(0))
                    .concat(walkPage(path + " variants", screen, screen.stack, () => screen.openVariants(productId, "ماسورة الفحص"),
                                     page => walkPopup(path + " new variant", () => press(page, "addVariantButton"))))
            case "/customers":
                return walkPage(path + " new customer", screen, screen.stack, () => screen.openForm(0))
            case "/suppliers":
                return walkPage(path + " new supplier", screen, screen.stack, () => screen.openForm(0))
            case "/users":
                return walkPage(path + " new user", screen, screen.stack, () => screen.openForm(0))
            case "/sales":
                return walkPage(path + " invoice details", screen, screen.stack, () => screen.openDetails(invoiceId))
                    .concat(walkPage(path + " refund", screen, screen.stack, () => screen.openRefund(invoiceNumber)))
            case "/tables":
                return walkPopup(path + " new table", () => press(screen, "addTableButton"))
            case "/expenses":
                return walkPopup(path + " new expense", () => press(screen, "addExpenseButton"))
            case "/cash-sessions":
                return walkPopup(path + " close the session", () => press(screen, "closeSessionButton"))
            case "/backup":
                return walkPopup(path + " backups list", () => screen.showBackups())
            case "/print-templates":
                return walkPopup(path + " new template", () => press(screen, "addTemplateButton"))
            case "/printing-settings":
                // A printer in the list, so that its row's switch and menu are walked too.
                screen.vm.beginNewProfile()
                screen.vm.profileForm.name = "طابعة الفحص"
                screen.vm.profileForm.path = "A11Y-QUEUE"
                verify(screen.vm.acceptProfile())
                waitForRendering(screen)
                return walk(screen, path + " with a printer")
                    .concat(walkPopup(path + " printer menu", () => press(screen, "printerMenuButton")))
                    .concat(walkPopup(path + " installed printers", () => press(screen, "pickSystemPrinterButton")))
                    .concat(walkPopup(path + " new printer", () => press(screen, "addNetworkPrinterButton")))
            case "/settings": {
                let found = []
                // The dialogs of the hub's screens, by the button that opens each.
                const dialogs = { "categories": "newCategoryButton", "coupons": "newCouponButton",
                                  "printing": "addNetworkPrinterButton" }
                // Every tile of the hub that opens a screen (the hub reads them from the screen table).
                const keys = []
                for (let row = 0; row < screen.hub.count; ++row) {
                    const key = screen.hub.screenKeyAt(row)
                    if (screen.hub.screenUrl(key).toString() !== "") keys.push(key)
                }
                verify(keys.length > 0, "the hub offers screens")
                for (const key of keys) {
                    const label = path + " → " + key
                    const inside = dialogs[key] === undefined ? null
                                 : page => walkPopup(label + " dialog", () => press(page, dialogs[key]))
                    found = found.concat(walkPage(label, screen, screen.stack, () => screen.openTile(key), inside))
                }
                return found
            }
            }
            return []
        }

        // One line each in the log (a failure's own message is cut short), then the verdict.
        function report(found) {
            for (const line of found) console.info("unnamed control: " + line)
            verify(found.length === 0, found.length + " control(s) without an accessible name, listed above")
        }

        function test_0_the_walk_flags_what_a_screen_reader_cannot_name() {
            const probe = show(probes, sizes[0])
            const found = walk(probe, "probe")
            const flagged = found.map(line => line.match(/objectName="([^"]+)"/)).map(m => m ? m[1] : "?")
            compare(flagged.sort(), ["fieldWithHintOnly", "focusable", "iconOnly", "silentArea", "tappable"].sort(),
                    found.join("\n"))
            verify(found[0].startsWith("probe: "), found[0])
            compare(accessibility.accessibleName(Support.findChild(probe, "namedByText")), "حفظ", "a button's text is its name")
        }

        function test_1_screens_before_the_frame_data() {
            const rows = []
            for (const size of sizes)
                for (const screen of [
                    { tag: "device setup", component: deviceScreen }, { tag: "business setup", component: businessScreen },
                    { tag: "sign-in", component: loginScreen }, { tag: "loading", component: loadingScreen },
                    { tag: "start-up failure", component: failureScreen } ])
                    rows.push({ tag: size.tag + " " + screen.tag, size: size, component: screen.component, label: screen.tag })
            return rows
        }
        function test_1_screens_before_the_frame(data) {
            report(walk(show(data.component, data.size), data.label))
        }

        function test_2_the_frame_data() { return sizes.map(size => ({ tag: size.tag, size: size })) }
        function test_2_the_frame(data) {
            // The sidebar or bottom bar around a screen of its own, walked apart.
            route(data.size, "/dashboard")
            report(walk(loader.item, "frame", Support.findChild(loader.item, "screenLoader")))
        }

        function test_3_every_screen_of_the_frame_data() {
            verify(Bootstrap.router !== null, "the shop is set up")
            // The paths the router lets the administrator open.
            if (!Bootstrap.auth.isAuthenticated) verify(Bootstrap.auth.signIn("7403"))
            const rows = []
            for (const size of sizes)
                for (const path of accessibility.shellPaths())
                    if (Bootstrap.router.canAccess(path))
                        rows.push({ tag: size.tag + " " + path, size: size, path: path })
            return rows
        }
        function test_3_every_screen_of_the_frame(data) {
            // The sales screen with a line in its cart, so that the line's buttons are walked too.
            if (data.path === "/pos") posFixture.addToCart("كشري الفحص", 4500, 1)
            const screen = route(data.size, data.path)
            if (data.path === "/pos" && screen.wide) {
                const panel = Support.findChild(screen, "cartLoader").item
                tryVerify(() => Support.findChild(panel, "discountButton") !== null, 3000, "the cart shows its line")
                waitForRendering(screen)
            }
            const found = walk(screen, data.path).concat(extras(data.path, screen))
            if (data.path === "/pos") screen.viewModel.emptyCart()
            report(found)
        }
    }
}
