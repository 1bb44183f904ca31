import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The till's keys in Arabic, as the key table defines them: what a cashier
// learns in a day. F1 or ? opens it; Escape or Enter closes it.
AppDialog {
    id: dialog
    objectName: "tillKeysHelp"
    title: "اختصارات لوحة المفاتيح"
    preferredWidth: 560
    onOpened: form.buttons.cancelButton.forceActiveFocus()

    contentItem: DialogForm {
        id: form
        cancelText: "إغلاق"
        showAccept: false
        onCancelClicked: dialog.close()
        Repeater {
            model: TillKeys.helpSections
            delegate: ColumnLayout {
                id: section
                required property var modelData
                Layout.fillWidth: true
                spacing: 6
                Label {
                    Layout.topMargin: 6
                    text: section.modelData.title
                    font.pixelSize: Theme.fontSubtitle
                    font.weight: Font.Bold
                    color: Theme.primary
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Repeater {
                    model: section.modelData.rows
                    delegate: RowLayout {
                        id: row
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: 12
                        Accessible.role: Accessible.StaticText
                        Accessible.name: row.modelData.label + ": " + row.modelData.keys
                        Rectangle {
                            Layout.preferredWidth: 132
                            Layout.preferredHeight: keysLabel.implicitHeight + 10
                            radius: 6
                            color: Theme.surfaceContainerHighest
                            border.width: 1
                            border.color: Theme.outlineVariant
                            Label {
                                id: keysLabel
                                objectName: "helpKeys"
                                anchors.centerIn: parent
                                text: row.modelData.keys
                                font.family: Theme.numberFontFamily
                                font.pixelSize: Theme.fontSmall
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                        }
                        Label {
                            objectName: "helpLabel"
                            Layout.fillWidth: true
                            text: row.modelData.label
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontBody
                            color: Theme.onSurface
                        }
                    }
                }
            }
        }
    }
}
