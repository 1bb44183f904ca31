import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// "حول تاليرا": the version and where the shop's data lives, and the
// support text to copy when calling for help.
Rectangle {
    id: root
    objectName: "aboutScreen"
    color: Theme.background
    property alias vm: vm
    property bool showBack: false
    signal backRequested()

    AboutViewModel { id: vm }
    Component.onCompleted: vm.load()

    component FactRow: RowLayout {
        property string label
        property string value
        property string name
        // Paths and versions read left to right, the rest right to left, whatever the line.
        property bool latin: false
        Layout.fillWidth: true
        spacing: 12
        Label {
            text: parent.label
            color: Theme.onSurfaceVariant
            font.pixelSize: Theme.fontBody
            Layout.preferredWidth: 120
        }
        Label {
            objectName: parent.name
            text: (parent.latin ? "\u2066" : "\u2067") + parent.value + "\u2069"
            color: Theme.onSurface
            font.pixelSize: Theme.fontBodyLarge
            font.family: Theme.numberFontFamily
            // At the start edge beside its label, whatever the text's own direction.
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WrapAnywhere
            Layout.fillWidth: true
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            title: "حول تاليرا"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }
        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: column.implicitHeight + 40
            clip: true
            ScrollBar.vertical: ScrollBar {}
            ColumnLayout {
                id: column
                width: Math.min(720, root.width - 32)
                x: (root.width - width) / 2
                y: 16
                spacing: 12
                SectionCard {
                    title: "تاليرا"
                    FactRow { label: "الإصدار"; value: vm.version; name: "aboutVersion"; latin: true }
                    FactRow { label: "إصدار قاعدة البيانات"; value: String(vm.schemaVersion); name: "aboutSchema" }
                }
                SectionCard {
                    title: "البيانات"
                    FactRow { label: "مجلد البيانات"; value: vm.dataFolder; name: "aboutDataFolder"; latin: true }
                    FactRow { label: "حجم قاعدة البيانات"; value: vm.databaseSize; name: "aboutDatabaseSize" }
                    FactRow { label: "ملف السجل"; value: vm.logFile; name: "aboutLogFile"; latin: true }
                }
                PrimaryButton {
                    objectName: "copySupportButton"
                    Layout.fillWidth: true
                    text: "نسخ معلومات الدعم"
                    enabled: vm.ready
                    onClicked: messageBar.show(vm.copySupportText(), "success")
                }
            }
        }
    }
    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
