import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Tallyra

// Adds products from a CSV file. The import runs in the background; the
// counts follow it, and the log of refused lines is listed when it ends.
Rectangle {
    id: root
    objectName: "csvImportRoute"
    color: Theme.background
    property alias viewModel: vm
    property alias fileDialog: fileDialog

    // The chosen file (a URL or a local path) is imported in the background.
    function importFileAt(file) { vm.importFile(file) }

    CsvImportViewModel {
        id: vm
        auth: Bootstrap.auth
        onFinished: (ok, text) => messageBar.show(text, vm.outcomeKind)
    }

    FileDialog {
        id: fileDialog
        title: "اختيار ملف CSV"
        fileMode: FileDialog.OpenFile
        currentFolder: vm.startFolder
        parentWindow: root.Window.window
        nameFilters: ["ملفات CSV (*.csv)"]
        onAccepted: root.importFileAt(selectedFile)
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar { title: "استيراد المنتجات" }

        ColumnLayout {
            id: column
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.maximumWidth: 720
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            spacing: 14

            SectionCard {
                title: "تنسيق الملف"
                Label {
                    Layout.fillWidth: true
                    text: "يجب أن يكون الملف بصيغة CSV ويحتوي على الأعمدة التالية:"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBodyLarge
                    color: Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: "الاسم, الباركود, الفئة, سعر البيع, سعر التكلفة, الكمية, حد التنبيه, متابعة المخزون (اختياري)"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    text: "ملاحظة: الأسعار بالجنيه (مثال: 99.99)"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.onSurfaceVariant
                }
            }

            PrimaryButton {
                objectName: "chooseFileButton"
                Layout.fillWidth: true
                Layout.preferredHeight: 56
                text: vm.busy ? vm.progressText : "اختيار ملف CSV"
                iconName: "file_upload"
                enabled: !vm.busy
                busy: vm.busy
                onClicked: fileDialog.open()
            }
            ProgressBar {
                Layout.fillWidth: true
                visible: vm.busy
                value: vm.progress
            }
            // What was written before the cancel stays; importing the file again adds the rest.
            Button {
                objectName: "cancelImportButton"
                Layout.alignment: Qt.AlignHCenter
                visible: vm.busy
                enabled: !vm.cancelling
                text: "إلغاء الاستيراد"
                flat: true
                implicitHeight: 48
                onClicked: vm.cancel()
            }

            SectionCard {
                objectName: "resultCard"
                title: "النتيجة"
                visible: vm.showResult
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 24
                    Label {
                        objectName: "importedCount"
                        text: "تم الاستيراد: " + vm.importedCount
                        font.pixelSize: Theme.fontSubtitle
                        font.weight: Font.DemiBold
                        color: Theme.success
                    }
                    Label {
                        objectName: "errorCount"
                        text: "الأخطاء: " + vm.errorCount
                        font.pixelSize: Theme.fontSubtitle
                        font.weight: Font.DemiBold
                        color: Theme.error
                    }
                    Label {
                        objectName: "skippedCount"
                        visible: vm.skippedCount > 0
                        text: "موجود مسبقًا: " + vm.skippedCount
                        font.pixelSize: Theme.fontSubtitle
                        font.weight: Font.DemiBold
                        color: Theme.onSurfaceVariant
                    }
                }
            }

            // The log: one line per refused or skipped line, in a list that
            // creates rows only for what is in sight (a bad file may have thousands).
            SectionCard {
                title: "السجل"
                Layout.fillHeight: true
                Layout.minimumHeight: 120
                visible: vm.logCount > 0
                ListView {
                    id: logList
                    objectName: "logList"
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    clip: true
                    model: vm.log
                    ScrollBar.vertical: ScrollBar {}
                    delegate: Label {
                        required property string display
                        width: ListView.view.width
                        text: display
                        wrapMode: Text.WordWrap
                        font.pixelSize: Theme.fontCaption
                        topPadding: 3
                        bottomPadding: 3
                        color: Theme.onSurface
                    }
                }
            }
            Item { Layout.fillHeight: true; visible: vm.logCount === 0 }
        }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
