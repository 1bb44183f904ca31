import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The named print designs: which one is the default, their names and paper.
// What prints is decided by the printing settings; the screen says so and
// leads there. A removed template can be put back from the message under the list.
Rectangle {
    id: root
    objectName: "printTemplatesScreen"
    color: Theme.background
    property alias model: templates
    readonly property alias templateDialog: templateDialog
    readonly property alias messageBar: messageBar

    PrintTemplatesModel {
        id: templates
        auth: Bootstrap.auth
        onFinished: (ok, message) => messageBar.show(message, ok ? "success" : "error")
    }

    function openPrintingSettings() { Bootstrap.router.go("/printing-settings") }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "تصميمات الطباعة"
            AppBarButton {
                objectName: "restoreTemplatesButton"
                iconName: "settings_backup_restore"
                text: "استرجاع القوالب الافتراضية"
                onClicked: templates.restoreDefaults()
            }
            AppBarButton {
                objectName: "addTemplateButton"
                iconName: "add"
                text: "إضافة قالب"
                onClicked: templateDialog.begin(0)
            }
        }

        // Deleting is at once; the last one deleted can still come back.
        Rectangle {
            objectName: "undoStrip"
            visible: templates.removedName !== ""
            Layout.fillWidth: true
            Layout.maximumWidth: 820
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 12
            Layout.bottomMargin: 0
            implicitHeight: undoRow.implicitHeight + 16
            radius: 12
            color: Theme.surfaceContainerHigh
            RowLayout {
                id: undoRow
                anchors.fill: parent
                anchors.margins: 8
                anchors.leftMargin: 14
                spacing: 8
                AppIcon { name: "delete"; color: Theme.onSurfaceVariant }
                Label {
                    Layout.fillWidth: true
                    text: "حُذف القالب «" + templates.removedName + "»"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBody
                    color: Theme.onSurface
                }
                Button {
                    objectName: "undoRemoveButton"
                    flat: true
                    text: "تراجع"
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.DemiBold
                    Accessible.name: "تراجع عن حذف القالب " + templates.removedName
                    onClicked: templates.undoRemove()
                }
            }
        }

        FieldError {
            objectName: "templatesError"
            Layout.margins: 12
            text: templates.errorText
        }

        // No templates: what they are and where printing is really set.
        Flickable {
            objectName: "templatesIntro"
            visible: templates.count === 0 && templates.errorText === ""
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: intro.implicitHeight + 32
            clip: true
            ColumnLayout {
                id: intro
                width: Math.min(720, parent.width - 32)
                x: (parent.width - width) / 2
                y: 16
                spacing: 12
                Repeater {
                    model: [
                        { title: "قالب الفاتورة", text: "هو شكل الفاتورة قبل الطباعة: المقاس، حجم الخط، اللوجو، بيانات العميل، الضريبة، الباركود، والفوتر." },
                        { title: "قالب المطبخ", text: "هو تذكرة التحضير التي تذهب لطابعة المطبخ أو البار حسب الفئات التي تختارها أنت." },
                        { title: "مكان التعديل", text: "التعديل الحقيقي من إعدادات الطباعة، وهناك ستشاهد معاينة الفاتورة وتختار الطابعات والمقاسات." }
                    ]
                    delegate: SectionCard {
                        required property var modelData
                        title: modelData.title
                        Label {
                            Layout.fillWidth: true
                            text: modelData.text
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontBody
                            color: Theme.onSurface
                        }
                    }
                }
                PrimaryButton {
                    objectName: "openPrintingSettingsButton"
                    text: "فتح إعدادات الفاتورة والطابعات"
                    iconName: "print"
                    onClicked: root.openPrintingSettings()
                }
            }
        }

        ListView {
            id: list
            objectName: "templatesList"
            visible: templates.count > 0
            Layout.fillWidth: true
            Layout.fillHeight: true
            topMargin: 12
            bottomMargin: 24
            spacing: 8
            clip: true
            model: templates
            ScrollBar.vertical: ScrollBar {}
            header: ColumnLayout {
                x: (list.width - width) / 2
                width: Math.min(820, list.width - 32)
                spacing: 8
                // What prints is set in the printing settings, not here.
                RowLayout {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    spacing: 8
                    Label {
                        Layout.fillWidth: true
                        text: "ما يُطبع فعلاً يُضبط من إعدادات الطباعة: هناك معاينة الفاتورة والطابعات والمقاسات."
                        wrapMode: Text.WordWrap
                        font.pixelSize: Theme.fontSmall
                        color: Theme.onSurfaceVariant
                    }
                    Button {
                        objectName: "templatesToSettingsButton"
                        flat: true
                        text: "إعدادات الطباعة"
                        font.pixelSize: Theme.fontBody
                        Accessible.name: "فتح إعدادات الفاتورة والطابعات"
                        onClicked: root.openPrintingSettings()
                    }
                }
            }
            delegate: Rectangle {
                id: row
                required property var templateId
                required property string name
                required property string paperSize
                required property bool isDefault
                objectName: "template_" + templateId
                x: (list.width - width) / 2
                width: Math.min(820, list.width - 32)
                implicitHeight: content.implicitHeight + 24
                radius: 12
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant
                GridLayout {
                    id: content
                    anchors.fill: parent
                    anchors.margins: 12
                    columns: row.width >= 560 ? 2 : 1
                    columnSpacing: 12
                    rowSpacing: 8
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 12
                        AppIcon {
                            name: row.isDefault ? "star" : "description"
                            color: row.isDefault ? Theme.amber : Theme.onSurfaceVariant
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: row.name
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBodyLarge
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.paperSize + (row.isDefault ? " · القالب الافتراضي" : "")
                                font.pixelSize: Theme.fontSmall
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                    RowLayout {
                        spacing: 4
                        Layout.alignment: Qt.AlignRight
                        Button {
                            objectName: "setDefaultButton"
                            visible: !row.isDefault
                            flat: true
                            text: "تعيين كافتراضي"
                            font.pixelSize: Theme.fontBody
                            Accessible.name: text + " " + row.name
                            onClicked: templates.setDefault(row.templateId)
                        }
                        Button {
                            objectName: "editTemplateButton"
                            flat: true
                            text: "تعديل القالب"
                            font.pixelSize: Theme.fontBody
                            Accessible.name: text + " " + row.name
                            onClicked: templateDialog.begin(row.templateId)
                        }
                        ToolButton {
                            objectName: "removeTemplateButton"
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            text: "حذف القالب " + row.name
                            Accessible.name: text
                            ToolTip.visible: hovered
                            ToolTip.text: text
                            contentItem: AppIcon { name: "delete"; color: Theme.error }
                            onClicked: templates.remove(row.templateId)
                        }
                    }
                }
            }
        }
    }

    PrintTemplateDialog {
        id: templateDialog
        parent: Overlay.overlay
    }
    Connections {
        target: templateDialog.viewModel
        function onFinished(ok, message) { if (ok) messageBar.show(message, "success") }
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
