import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import QtQuick.Layouts
import Tallyra

// One cart line: name, offer components, total and unit × qty, the stepper,
// the notes and the line's small actions.
Rectangle {
    id: tile
    required property int index
    required property string name
    required property string components
    required property string lineTotal
    required property string unitQty
    required property var qty
    required property string notes
    required property bool hasDiscount
    required property string notesButton
    required property string discountButton
    // The line the quantity and delete keys act on.
    property bool selected: false

    signal removeRequested(int index)
    signal decreaseRequested(int index)
    signal increaseRequested(int index)
    signal notesRequested(int index)
    signal discountRequested(int index)
    signal removeDiscountRequested(int index)

    implicitHeight: content.implicitHeight + 20
    radius: 12
    Accessible.role: Accessible.ListItem
    Accessible.name: tile.name + "، " + tile.unitQty + "، " + tile.lineTotal
    Accessible.selected: tile.selected
    color: Theme.surfaceContainerLow
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.primary : Theme.outlineVariant

    // A long press opens the notes, like the notes button.
    MouseArea {
        anchors.fill: parent
        pressAndHoldInterval: 500
        onPressAndHold: tile.notesRequested(tile.index)
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 10
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            spacing: 4
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Label {
                    objectName: "lineName"
                    Layout.fillWidth: true
                    text: tile.name
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Label {
                    objectName: "lineComponents"
                    Layout.fillWidth: true
                    visible: tile.components !== ""
                    text: tile.components
                    wrapMode: Text.WordWrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font.pixelSize: Theme.fontCaption
                    color: Theme.onSurfaceVariant
                }
            }
            ToolButton {
                objectName: "removeLineButton"
                Layout.preferredWidth: 40
                Layout.preferredHeight: 40
                ToolTip.text: "إزالة الصنف"
                ToolTip.visible: hovered
                Accessible.name: ToolTip.text
                contentItem: AppIcon { name: "delete_outline"; size: 20; color: Theme.error }
                onClicked: tile.removeRequested(tile.index)
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 0
                Label {
                    objectName: "lineTotal"
                    text: tile.lineTotal
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.Bold
                    color: Theme.primary
                }
                Label {
                    objectName: "lineUnitQty"
                    text: tile.unitQty
                    font.pixelSize: Theme.fontCaption
                    color: Theme.onSurfaceVariant
                }
            }
            QtyStepper {
                qty: Number(tile.qty)
                onDecreased: tile.decreaseRequested(tile.index)
                onIncreased: tile.increaseRequested(tile.index)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            visible: tile.notes !== ""
            implicitHeight: notesLabel.implicitHeight + 12
            radius: 8
            color: Theme.withAlpha(Theme.amber, 0.15)
            Label {
                id: notesLabel
                objectName: "lineNotes"
                anchors.fill: parent
                anchors.margins: 6
                text: tile.notes
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontCaption
                color: Theme.onSurface
            }
        }

        Flow {
            Layout.fillWidth: true
            spacing: 6
            component SmallAction: Button {
                flat: true
                implicitHeight: 40
                font.pixelSize: Theme.fontCaption
                leftPadding: 10
                rightPadding: 10
            }
            SmallAction {
                objectName: "notesButton"
                text: tile.notesButton
                onClicked: tile.notesRequested(tile.index)
            }
            SmallAction {
                objectName: "discountButton"
                text: tile.discountButton
                onClicked: tile.discountRequested(tile.index)
            }
            SmallAction {
                objectName: "removeDiscountButton"
                visible: tile.hasDiscount
                text: "إزالة الخصم"
                Material.foreground: Theme.error
                onClicked: tile.removeDiscountRequested(tile.index)
            }
        }
    }
}
