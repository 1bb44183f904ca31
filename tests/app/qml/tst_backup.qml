import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// Making a backup from the screen and finding it in the list of backups.
Item {
    id: root
    width: 1000
    height: 760
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    Loader { id: loader; anchors.fill: parent; active: false; sourceComponent: BackupRestoreScreen {} }

    TestCase {
        name: "Backup"
        when: windowShown


        function cleanup() {
            loader.active = false
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        function test_create_then_see_it_listed() {
            verify(Bootstrap.auth.signIn("7403"))  // backups are an administrator's
            loader.active = true
            const screen = loader.item
            const vm = screen.viewModel
            // The list is read in the background, after the day's backup that the start-up queued
            // on the same worker: its first reading tells how old the newest backup is.
            tryVerify(() => vm.newestBackupText !== "", 5000, "the list of backups has been read")
            const before = vm.backups.count
            const create = Support.findChild(screen, "createBackupButton")
            verify(create !== null)
            mouseClick(create)
            tryVerify(() => vm.backups.count === before + 1, 5000, "the new backup is listed")
            const last = Support.findChild(screen, "lastBackupText")
            verify(last.visible)
            verify(/^النسخة الجديدة: \u2066backup_\d+\.db\u2069 — /.test(last.text), last.text)
            const message = Support.findChild(screen, "messageText")
            compare(message.text, "تم إنشاء النسخة الاحتياطية بنجاح")
            const age = Support.findChild(screen, "newestBackupText")
            tryVerify(() => age.visible && age.text === "آخر نسخة احتياطية: الآن", 5000, age.text)
            verify(!Support.findChild(screen, "dailyFailureText").visible)

            screen.showBackups()
            const dialog = screen.backupListDialog
            tryVerify(() => dialog.opened)
            const list = Support.findChild(dialog, "backupList")
            verify(list !== null && list.visible)
            tryCompare(list, "count", before + 1)
            const newest = last.text.replace("النسخة الجديدة: \u2066", "").split("\u2069 — ")[0]
            compare(vm.backups.data(vm.backups.index(0, 0), 257), newest)
            dialog.close()
            tryVerify(() => !dialog.visible)
        }
    }
}
