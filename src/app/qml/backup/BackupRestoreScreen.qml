import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Backups of the database, their restore, sharing the database file and the
// CSV export of the main tables. The file work runs in the background; this
// screen shows its progress and outcome.
Rectangle {
    id: root
    objectName: "backupRoute"
    color: Theme.background
    property alias viewModel: vm
    property alias backupListDialog: listDialog
    property alias confirmDialog: confirmDialog
    // Opened from the settings hub: a back button in the title bar.
    property bool showBack: false
    signal backRequested()

    function showBackups() {
        vm.refreshBackups()
        listDialog.open()
    }

    BackupRestoreViewModel {
        id: vm
        objectName: "backupViewModel"
        auth: Bootstrap.auth
        restartHook: Bootstrap.restartHook
        onFinished: (ok, text) => ok && vm.restartPending ? restoredDialog.show(text) : messageBar.show(text, vm.outcomeKind)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "النسخ الاحتياطي"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: cards.implicitHeight + 40
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: cards
                width: Math.min(720, root.width - 32)
                x: (root.width - width) / 2
                y: 16
                spacing: 14

                RowLayout {
                    Layout.fillWidth: true
                    visible: vm.busy
                    spacing: 10
                    BusyIndicator { running: vm.busy; Layout.preferredWidth: 28; Layout.preferredHeight: 28 }
                    Label {
                        objectName: "busyText"
                        Layout.fillWidth: true
                        text: vm.busyText
                        font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface
                    }
                }

                BackupCard {
                    iconName: "backup"
                    title: "تصدير قاعدة البيانات"
                    explanation: "حفظ نسخة احتياطية من جميع البيانات"
                    buttonText: "إنشاء نسخة احتياطية"
                    buttonObjectName: "createBackupButton"
                    filled: true
                    busy: vm.busy
                    enabledAction: !vm.busy
                    onTriggered: vm.createBackup()
                    Label {
                        objectName: "newestBackupText"
                        Layout.fillWidth: true
                        visible: vm.newestBackupText !== ""
                        text: vm.newestBackupText
                        font.pixelSize: Theme.fontBody; color: Theme.onSurface
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        objectName: "dailyFailureText"
                        Layout.fillWidth: true
                        visible: vm.dailyFailureText !== ""
                        text: vm.dailyFailureText
                        font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold; color: Theme.danger
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        objectName: "lastBackupText"
                        Layout.fillWidth: true
                        visible: vm.lastBackupText !== ""
                        text: "النسخة الجديدة: " + vm.lastBackupText
                        font.pixelSize: Theme.fontBody; color: Theme.onSurface
                        wrapMode: Text.WrapAnywhere
                    }
                }

                BackupCard {
                    iconName: "table_view"
                    title: "تصدير CSV"
                    explanation: "تصدير الجداول الأساسية بصيغة CSV"
                    buttonText: "تصدير ومشاركة CSV"
                    buttonObjectName: "exportCsvButton"
                    enabledAction: !vm.busy
                    onTriggered: vm.exportAndShareCsv()
                    Label {
                        Layout.fillWidth: true
                        text: vm.encodingText
                        font.pixelSize: Theme.fontBody; color: Theme.onSurface
                        wrapMode: Text.WordWrap
                    }
                    Label {
                        Layout.fillWidth: true
                        text: vm.folderText
                        font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant
                        wrapMode: Text.WrapAnywhere
                    }
                    Label {
                        Layout.fillWidth: true
                        visible: vm.exportText !== ""
                        text: vm.exportText
                        font.pixelSize: Theme.fontBody; color: Theme.onSurface
                        wrapMode: Text.WordWrap
                    }
                }

                BackupCard {
                    iconName: "restore"
                    title: "استيراد قاعدة البيانات"
                    explanation: "استعادة البيانات من نسخة احتياطية سابقة"
                    buttonText: "استعراض النسخ الاحتياطية"
                    buttonObjectName: "browseBackupsButton"
                    enabledAction: !vm.busy
                    onTriggered: root.showBackups()
                }

                BackupCard {
                    iconName: "share"
                    title: "مشاركة قاعدة البيانات"
                    explanation: "مشاركة ملف قاعدة البيانات عبر التطبيقات الأخرى"
                    buttonText: "مشاركة"
                    buttonObjectName: "shareDatabaseButton"
                    enabledAction: !vm.busy
                    onTriggered: vm.shareDatabase()
                    Label {
                        Layout.fillWidth: true
                        text: "على هذا الجهاز يُفتح المجلد الذي يحوي الملف في مدير الملفات ويُنسخ مساره إلى الحافظة."
                        font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant
                        wrapMode: Text.WordWrap
                    }
                }
            }
        }
    }

    AppDialog {
        id: listDialog
        objectName: "backupListDialog"
        parent: Overlay.overlay
        title: "النسخ الاحتياطية المتاحة"
        preferredWidth: 520
        height: Math.min(560, roomHeight)
        contentItem: ColumnLayout {
            spacing: 8
            Label {
                objectName: "noBackupsText"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: vm.backups.count === 0
                text: "لا توجد نسخ احتياطية"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurfaceVariant
            }
            ListView {
                id: backupList
                objectName: "backupList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                visible: vm.backups.count > 0
                clip: true
                model: vm.backups
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    required property string fileName
                    required property string path
                    required property string detailText
                    width: backupList.width
                    height: 64
                    Accessible.name: fileName
                    Accessible.description: detailText
                    onClicked: {
                        listDialog.close()
                        confirmDialog.ask(path, fileName)
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        AppIcon { name: "backup"; size: 24; color: Theme.primary }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: fileName
                                horizontalAlignment: Text.AlignLeft  // mirrored: the start edge
                                font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface
                                elide: Text.ElideRight
                            }
                            Label {
                                Layout.fillWidth: true
                                text: detailText
                                horizontalAlignment: Text.AlignLeft
                                font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant
                            }
                        }
                        AppIcon { name: "restore"; size: 22; color: Theme.onSurfaceVariant }
                    }
                }
            }
            DialogButtons {
                cancelText: "إغلاق"
                showAccept: false
                onCancelClicked: listDialog.close()
            }
        }
    }

    ConfirmDialog {
        id: confirmDialog
        objectName: "confirmRestoreDialog"
        property string path: ""
        property string fileName: ""
        function ask(filePath, name) {
            path = filePath
            fileName = name
            open()
        }
        parent: Overlay.overlay
        title: "تأكيد الاستعادة"
        preferredWidth: 420
        text: "سيتم استبدال جميع البيانات الحالية. هل أنت متأكد؟"
        // The file's name is a left-to-right run inside the Arabic line.
        detail: "النسخة: \u2066" + fileName + "\u2069\nتُحفظ نسخة من البيانات الحالية قبل الاستعادة."
        confirmText: "استعادة"
        confirmIcon: "restore"
        confirmName: "confirmRestoreButton"
        onConfirmed: vm.restore(confirmDialog.path)
    }

    AppDialog {
        id: restoredDialog
        objectName: "restoredDialog"
        property string text: ""
        function show(message) {
            text = message
            open()
        }
        parent: Overlay.overlay
        title: "تمت الاستعادة"
        closePolicy: Popup.NoAutoClose
        preferredWidth: 440
        // Every way out starts the application over on the restored data.
        onClosed: vm.finishRestore()
        contentItem: DialogForm {
            showCancel: false
            acceptText: "متابعة"
            acceptName: "continueAfterRestoreButton"
            onAcceptClicked: restoredDialog.close()
            Label {
                Layout.fillWidth: true
                text: restoredDialog.text
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface
            }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
