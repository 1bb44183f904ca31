import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The printers installed on this computer (the system's print queues), to
// choose one from without typing: the chosen one joins the printer list.
AppDialog {
    id: dialog
    objectName: "systemPrinterPicker"
    required property var vm

    function begin() {
        vm.refreshSystemPrinters()
        open()
    }
    // Closes, then adds: adding reads the list again, which replaces the row tapped.
    function choose(queueName) {
        close()
        vm.addSystemPrinter(queueName)
    }

    title: "طابعات الجهاز"
    preferredWidth: 520
    contentItem: DialogForm {
        id: body
        showAccept: false
        cancelText: "إغلاق"
        onCancelClicked: dialog.close()

        Label {
            Layout.fillWidth: true
            text: "اختر الطابعة من الطابعات المثبتة على هذا الجهاز؛ تُضاف إلى قائمة الطابعات وتُحفظ مع إعدادات الطباعة."
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSmall
            color: Theme.onSurfaceVariant
        }
        Label {
            objectName: "noSystemPrinters"
            Layout.fillWidth: true
            visible: text !== ""
            text: dialog.vm.systemPrintersText
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            color: Theme.onSurface
        }
        Repeater {
            model: dialog.vm.systemPrinters
            delegate: ItemDelegate {
                id: row
                required property var modelData
                objectName: "systemPrinter_" + modelData.name
                Layout.fillWidth: true
                padding: 12
                Accessible.name: modelData.label + (modelData.added ? "، مضافة إلى القائمة" : "")
                Accessible.description: modelData.detail
                onClicked: dialog.choose(modelData.name)
                background: Rectangle {
                    radius: 12
                    color: row.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                    border.color: Theme.outlineVariant
                }
                contentItem: RowLayout {
                    spacing: 12
                    AppIcon { name: "print"; color: Theme.primary }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.label
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontBodyLarge
                            font.weight: Font.DemiBold
                            color: Theme.onSurface
                        }
                        Label {
                            Layout.fillWidth: true
                            text: row.modelData.detail
                            elide: Text.ElideRight
                            font.pixelSize: Theme.fontSmall
                            color: Theme.onSurfaceVariant
                        }
                    }
                    Label {
                        visible: row.modelData.added
                        text: "مضافة"
                        font.pixelSize: Theme.fontCaption
                        font.weight: Font.DemiBold
                        color: Theme.primary
                    }
                }
            }
        }
        Button {
            objectName: "refreshSystemPrinters"
            flat: true
            text: "تحديث القائمة"
            icon.name: ""
            font.pixelSize: Theme.fontBody
            Accessible.name: text
            onClicked: dialog.vm.refreshSystemPrinters()
        }
    }
}
