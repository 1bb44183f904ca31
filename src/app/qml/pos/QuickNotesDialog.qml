import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The notes of one cart line: typed, or picked from the shop's ready-made
// notes, which can be added to and pruned here. Open with openFor(lineIndex).
AppDialog {
    id: dialog
    objectName: "quickNotesDialog"
    readonly property alias vm: vm
    readonly property Item window: Overlay.overlay

    // Reads the line from the run's cart; false (nothing opens) for no such line.
    function openFor(lineIndex) {
        if (!vm.openFor(lineIndex)) return false
        notesField.text = vm.notes
        newNoteField.text = ""
        open()
        return true
    }

    parent: Overlay.overlay
    title: vm.title
    width: Math.min(420, (window ? window.width : 420 + 32) - 32)
    height: Math.min(implicitHeight, (window ? window.height : implicitHeight + 32) - 32)
    padding: 20
    topPadding: 12

    QuickNotesViewModel {
        id: vm
        cart: Bootstrap.cart
        // A tapped chip changes the notes: the field shows them, cursor at the end.
        onNotesChanged: {
            if (notesField.text === vm.notes) return
            notesField.text = vm.notes
            notesField.area.cursorPosition = vm.notes.length
        }
    }

    onOpened: notesField.area.forceActiveFocus()

    function addNote() {
        if (vm.addReadyNote(newNoteField.text)) newNoteField.text = ""
    }

    contentItem: Flickable {
        id: scroller
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 12

            Label {
                text: "ملاحظات جاهزة"
                font.pixelSize: Theme.fontBody
                font.weight: Font.DemiBold
                color: Theme.onSurfaceVariant
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                Repeater {
                    model: vm.readyNotes
                    delegate: Rectangle {
                        id: chip
                        required property string modelData
                        required property int index
                        objectName: "noteChip" + index
                        width: chipRow.implicitWidth + 8
                        height: 40
                        radius: 20
                        color: chipTap.pressed ? Theme.secondaryContainer : Theme.surfaceContainerHigh
                        border.color: Theme.outlineVariant
                        Accessible.role: Accessible.Button
                        Accessible.name: chip.modelData
                        Accessible.description: "إضافة إلى الملاحظات"
                        Accessible.onPressAction: vm.tapNote(chip.modelData)
                        RowLayout {
                            id: chipRow
                            anchors.verticalCenter: parent.verticalCenter
                            x: 4
                            spacing: 0
                            Label {
                                Layout.leftMargin: 10
                                Layout.rightMargin: 4
                                text: chip.modelData
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurface
                                MouseArea {
                                    id: chipTap
                                    objectName: "noteChipTap"
                                    anchors.fill: parent
                                    anchors.margins: -10
                                    onClicked: vm.tapNote(chip.modelData)
                                }
                            }
                            ToolButton {
                                objectName: "noteChipDelete"
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                focusPolicy: Qt.NoFocus
                                contentItem: AppIcon { name: "close"; size: 16; color: Theme.onSurfaceVariant }
                                Accessible.name: "حذف الملاحظة الجاهزة " + chip.modelData
                                onClicked: vm.deleteReadyNote(chip.modelData)
                            }
                        }
                    }
                }
            }

            AppTextArea {
                id: notesField
                objectName: "notesField"
                label: "ملاحظات الصنف"
                placeholderText: "مثال: بدون سكر، حار، بدون مايونيز"
                lines: 3
                onTextChanged: vm.notes = text
            }

            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                AppTextField {
                    id: newNoteField
                    objectName: "newNoteField"
                    label: "إضافة ملاحظة جاهزة"
                    placeholderText: "مثلاً: صوص على جنب"
                    onAccepted: dialog.addNote()
                }
                ToolButton {
                    objectName: "addNoteButton"
                    Layout.alignment: Qt.AlignBottom
                    Layout.preferredWidth: 52
                    Layout.preferredHeight: 52
                    contentItem: AppIcon { name: "add"; color: Theme.primary }
                    ToolTip.visible: hovered
                    ToolTip.text: "إضافة للقائمة"
                    Accessible.name: "إضافة الملاحظة للقائمة"
                    onClicked: dialog.addNote()
                }
            }

            Label {
                objectName: "notesError"
                Layout.fillWidth: true
                visible: text !== ""
                text: vm.errorText
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBody
                color: Theme.error
            }
        }
    }

    // Actions at the end edge, in reading order.
    footer: RowLayout {
        spacing: 4
        Item { Layout.fillWidth: true }
        Button {
            text: "إلغاء"
            flat: true
            Layout.bottomMargin: 8
            onClicked: dialog.close()
        }
        Button {
            objectName: "removeNotesButton"
            text: "إزالة"
            flat: true
            Layout.bottomMargin: 8
            onClicked: if (vm.removeNotes()) dialog.close()
        }
        Button {
            objectName: "saveNotesButton"
            text: "حفظ"
            flat: true
            Layout.bottomMargin: 8
            onClicked: if (vm.save()) dialog.close()
        }
        Item { Layout.preferredWidth: 12 }
    }
}
