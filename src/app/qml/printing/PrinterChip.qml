import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A printer that can be chosen or not (the receipt's printers, a category's
// kitchen printers): its role's icon and its name, marked when chosen.
Button {
    id: chip
    property string iconName: "print"
    property bool selected: false
    // Read before the name by a screen reader: what choosing it does.
    property string purpose: ""
    signal toggled(bool on)

    implicitHeight: 44
    leftPadding: 12
    rightPadding: 14
    font.pixelSize: Theme.fontBody
    Accessible.role: Accessible.CheckBox
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.name: purpose !== "" ? purpose + ": " + text : text
    onClicked: chip.toggled(!chip.selected)
    background: Rectangle {
        radius: 22
        color: chip.selected ? Theme.secondaryContainer : Theme.surface
        border.width: 1
        border.color: chip.selected ? Theme.secondary : Theme.outlineVariant
    }
    contentItem: RowLayout {
        spacing: 6
        AppIcon {
            name: chip.selected ? "check" : chip.iconName
            size: 18
            color: chip.selected ? Theme.onSecondaryContainer : Theme.onSurfaceVariant
        }
        Label {
            text: chip.text
            font: chip.font
            color: chip.selected ? Theme.onSecondaryContainer : Theme.onSurface
        }
    }
}
