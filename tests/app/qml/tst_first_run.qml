import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// A new shop's first start, screen by screen: device role, business type,
// sign-in, then the sales screen inside the frame.
Item {
    id: root
    width: 1280
    height: 800
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent }

    TestCase {
        name: "FirstRun"
        when: windowShown

        function show(component) {
            loader.sourceComponent = component
            tryVerify(() => loader.status === Loader.Ready)
            return loader.item
        }

        Component { id: deviceScreen; DeviceRoleSetupScreen {} }
        Component { id: businessScreen; BusinessTypeSetupScreen {} }
        Component { id: loginScreen; PinLoginScreen {} }
        Component { id: shell; AppShell {} }

        function test_a_new_shop_gets_from_device_role_to_the_sales_screen() {
            compare(Bootstrap.stage, Bootstrap.DeviceSetup)
            // Both setup screens work from a hardware keyboard without a click.
            let screen = show(deviceScreen)
            const name = Support.findChild(screen, "deviceNameField")
            tryVerify(() => name.field.activeFocus, 1000, "typing goes to the device name")
            name.field.selectAll()
            for (const ch of "POS1") keyClick(ch)
            compare(name.text, "POS1")
            keyClick(Qt.Key_Return)
            tryCompare(Bootstrap, "stage", Bootstrap.BusinessSetup)

            screen = show(businessScreen)
            const start = Support.findChild(screen, "startButton")
            verify(!start.enabled, "nothing chosen yet")
            keyClick(Qt.Key_Left)  // the first card
            verify(Support.findChild(screen, "type_restaurant").selected)
            keyClick(Qt.Key_Left)  // the next one, to its left
            verify(Support.findChild(screen, "type_grocery").selected)
            keyClick(Qt.Key_Down)
            verify(Support.findChild(screen, "type_retail").selected)
            keyClick(Qt.Key_Up)
            keyClick(Qt.Key_Right)
            verify(Support.findChild(screen, "type_restaurant").selected)
            verify(start.enabled)
            keyClick(Qt.Key_Return)
            tryCompare(Bootstrap, "stage", Bootstrap.Ready)
            compare(Bootstrap.router.currentPath, "/login")

            screen = show(loginScreen)
            const pad = Support.findChild(screen, "pinPad")
            for (const d of "7403") mouseClick(Support.findChild(pad, "key_" + d))
            tryCompare(Bootstrap.router, "currentPath", "/pos")

            // The admin's frame offers every entry, tables included for a restaurant
            // (the list creates rows as they scroll into view, so the entries are read from the router).
            Bootstrap.router.go("/dashboard")
            screen = show(shell)
            const paths = Bootstrap.router.sidebarItems.map(item => item.path)
            compare(paths.length, 20)
            verify(paths.includes("/settings") && paths.includes("/tables") && paths.includes("/backup"))
            tryVerify(() => Support.findChild(screen, "nav_/cash-sessions") !== null)
            mouseClick(Support.findChild(screen, "nav_/cash-sessions"))
            compare(Bootstrap.router.currentPath, "/cash-sessions")
            mouseClick(Support.findChild(screen, "logoutButton"))
            compare(Bootstrap.router.currentPath, "/login")
            loader.sourceComponent = undefined
        }
    }
}
