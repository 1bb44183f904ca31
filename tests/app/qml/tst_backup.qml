import QtQuick
import QtTest
import Tallyra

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

        function cleanup() {
            loader.active = false
            if (Bootstrap.auth.isAuthenticated) Bootstrap.auth.logout()
        }

        function test_create_then_see_it_listed() {
            verify(Bootstrap.auth.signIn("7403"))  // backups are an administrator's
            loader.active = true
            const screen = loader.item
            const vm = screen.viewModel
            // The list is read in the background; the start-up may have made the day's backup.
            wait(300)
            const before = vm.backups.count
            const create = findChild(screen, "createBackupButton")
            verify(create !== null)
            mouseClick(create)
            tryVerify(() => vm.backups.count === before + 1, 5000, "the new backup is listed")
            const last = findChild(screen, "lastBackupText")
            verify(last.visible)
            verify(/^النسخة الجديدة: \u2066backup_\d+\.db\u2069 — /.test(last.text), last.text)
            const message = findChild(screen, "messageText")
            compare(message.text, "تم إنشاء النسخة الاحتياطية بنجاح")
            const age = findChild(screen, "newestBackupText")
            tryVerify(() => age.visible && age.text === "آخر نسخة احتياطية: الآن", 5000, age.text)
            verify(!findChild(screen, "dailyFailureText").visible)

            screen.showBackups()
            const dialog = screen.backupListDialog
            tryVerify(() => dialog.opened)
            const list = findChild(dialog, "backupList")
            verify(list !== null && list.visible)
            tryCompare(list, "count", before + 1)
            const newest = last.text.replace("النسخة الجديدة: \u2066", "").split("\u2069 — ")[0]
            compare(vm.backups.data(vm.backups.index(0, 0), 257), newest)
            dialog.close()
            tryVerify(() => !dialog.visible)
        }
    }
}
