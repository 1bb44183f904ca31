import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Minus, the quantity, plus. Minus at quantity 1 removes the line (the cart decides).
Rectangle {
    id: stepper
    property int qty: 1
    signal decreased()
    signal increased()

    implicitWidth: row.implicitWidth + 4
    implicitHeight: 44
    radius: 22
    color: Theme.surfaceContainerHigh

    RowLayout {
        id: row
        anchors.centerIn: parent
        spacing: 2
        ToolButton {
            objectName: "qtyMinus"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            ToolTip.text: "تقليل"
            ToolTip.visible: hovered
            Accessible.name: "تقليل الكمية"
            contentItem: AppIcon { name: "remove"; size: 20; color: Theme.onSurface }
            onClicked: stepper.decreased()
        }
        Label {
            objectName: "qtyValue"
            text: stepper.qty
            Layout.minimumWidth: 28
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.fontSubtitle
            font.weight: Font.Bold
            color: Theme.onSurface
            Accessible.name: "الكمية " + stepper.qty
        }
        ToolButton {
            objectName: "qtyPlus"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            ToolTip.text: "زيادة"
            ToolTip.visible: hovered
            Accessible.name: "زيادة الكمية"
            contentItem: AppIcon { name: "add"; size: 20; color: Theme.primary }
            onClicked: stepper.increased()
        }
    }
}
