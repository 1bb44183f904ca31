import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The network settings screen on one shop: it serves its catalog as the
// primary, then, set up as a companion of itself on 127.0.0.1, tests the
// connection and pulls; the refusals before anything is sent.
Item {
    id: root
    width: 1000
    height: 1400
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: DeviceNetworkSettingsScreen {} }

    TestCase {
        name: "DeviceNetworkSettings"
        when: windowShown

        function typeInto(name, text) {
            const field = Support.findChild(loader.item, name).field
            field.forceActiveFocus()
            field.selectAll()
            keyClick(Qt.Key_Delete)
            for (const ch of text) keyClick(ch)
        }
        function press(name) {
            const button = Support.findChild(loader.item, name)
            verify(button.visible && button.enabled, name + " can be pressed")
            mouseClick(button)
        }
        function status() { return loader.item.vm.statusMessage }

        function initTestCase() {
            verify(posFixture.setUpShop("grocery"))
        }
        function init() {
            verify(Bootstrap.auth.signIn("7403"))
            loader.active = true
            tryVerify(() => loader.item.vm.pairingKey !== "", 2000, "the setup is read")
        }
        function cleanup() {
            loader.active = false
            Bootstrap.auth.logout()
        }

        function test_primary_serves_then_a_companion_tests_and_pulls() {
            const vm = loader.item.vm
            compare(vm.secondary, false)
            compare(Support.findChild(loader.item, "pairingKeyText").text.length, 39 + 2)
            const key = vm.pairingKey
            const port = posFixture.freePort()
            typeInto("portField", port)
            press("saveRunButton")
            tryCompare(vm, "savingSetup", false)
            tryCompare(vm, "statusMessage", "تم حفظ إعدادات الجهاز وتشغيل حالة الشبكة الحالية.")
            verify(!vm.statusIsError)
            compare(Support.findChild(loader.item, "messageText").text, vm.statusMessage)

            // The same device, now a companion of the server it runs.
            mouseClick(Support.findChild(loader.item, "secondaryChoice"))
            compare(vm.deviceName, "جهاز مصاحب")
            compare(vm.hostLabel, "IP الجهاز الرئيسي")
            verify(!Support.findChild(loader.item, "startPrimaryButton").visible)
            press("testButton")
            compare(status(), "اكتب IP الجهاز الرئيسي أولا.")
            verify(vm.statusIsError)

            typeInto("hostField", "127.0.0.1")
            typeInto("primaryKeyField", key)
            press("testButton")
            tryCompare(vm, "checking", false, 10000)
            compare(status(), "الجهاز الرئيسي متصل وجاهز للمزامنة - المنتجات الموجودة على الرئيسي: "
                    + posFixture.productRowCount())

            compare(vm.lastSyncText, "لم تتم مزامنة بعد")
            press("pullButton")
            verify(vm.transferring)
            verify(Support.findChild(loader.item, "pullProgress").visible)
            tryCompare(vm, "transferring", false, 20000)
            compare(status(), "تم سحب المنتجات والإعدادات من الجهاز الرئيسي - تم تحديث "
                    + posFixture.productRowCount() + " منتج.")
            verify(vm.lastSyncText !== "لم تتم مزامنة بعد")
        }

        function test_with_sync_off_only_saving_runs() {
            const vm = loader.item.vm
            mouseClick(Support.findChild(loader.item, "primaryChoice"))
            if (vm.syncEnabled) mouseClick(Support.findChild(loader.item, "syncSwitch"))
            verify(!vm.syncEnabled)
            press("startPrimaryButton")
            compare(status(), "فعّل المزامنة المحلية أولا ثم اضغط حفظ وتشغيل.")
            mouseClick(Support.findChild(loader.item, "secondaryChoice"))
            typeInto("hostField", "127.0.0.1")
            for (const name of ["testButton", "pullButton", "pushButton"]) {
                loader.item.vm.deviceName = name  // a change, so the message is told anew
                press(name)
                compare(status(), "فعّل المزامنة المحلية أولا ثم اضغط حفظ وتشغيل.")
            }
            // A key that is no key is refused where it was typed.
            mouseClick(Support.findChild(loader.item, "syncSwitch"))
            typeInto("primaryKeyField", "not-a-key")
            press("testButton")
            tryCompare(vm, "checking", false)
            verify(vm.primaryKeyError !== "")
            verify(status().startsWith("الاتصال فشل: "))
        }
    }
}
