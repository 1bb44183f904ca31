import QtQuick
import QtQuick.Controls
import Tallyra

// One chip per category of the shop's kind, "الكل" first; the selected chip
// is filled with its colour.
ListView {
    id: bar
    property var selectedId: 0
    signal categorySelected(var categoryId)

    implicitHeight: 56
    orientation: ListView.Horizontal
    spacing: 8
    leftMargin: 10
    rightMargin: 10
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    delegate: Rectangle {
        id: chip
        readonly property bool selected: Number(model.categoryId) === Number(bar.selectedId)
        objectName: "categoryChip" + model.categoryId
        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
        height: 44
        width: chipRow.implicitWidth + 24
        radius: 22
        color: selected ? model.chipColor : Theme.surfaceContainerLow
        border.width: selected ? 0 : 1
        border.color: Theme.outlineVariant
        Accessible.role: Accessible.RadioButton
        Accessible.name: model.name
        Accessible.checkable: true
        Accessible.checked: selected
        Accessible.onPressAction: bar.categorySelected(model.categoryId)
        // Reached with Tab (the mouse gives it no focus); Space or Enter chooses it.
        activeFocusOnTab: true
        Keys.onPressed: event => {
            if (event.key !== Qt.Key_Space && event.key !== Qt.Key_Return && event.key !== Qt.Key_Enter) return
            bar.categorySelected(model.categoryId)
            event.accepted = true
        }
        onActiveFocusChanged: if (activeFocus) bar.positionViewAtIndex(index, ListView.Contain)
        Row {
            id: chipRow
            anchors.centerIn: parent
            spacing: 8
            Rectangle {
                width: 28; height: 28
                radius: 8
                anchors.verticalCenter: parent.verticalCenter
                clip: true
                color: chip.selected ? Qt.rgba(1, 1, 1, 0.25) : Theme.withAlpha(model.chipColor, 0.15)
                Image {
                    anchors.fill: parent
                    source: model.imageUrl
                    visible: model.imageUrl.toString() !== ""
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: 64
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: model.imageUrl.toString() === ""
                    name: model.iconName
                    size: 18
                    color: chip.selected ? "white" : Theme.dark ? Theme.mix(model.chipColor, "white", 0.45) : model.chipColor
                }
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: model.name
                font.pixelSize: Theme.fontBody
                font.weight: chip.selected ? Font.Bold : Font.Normal
                color: chip.selected ? "white" : Theme.onSurface
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: bar.categorySelected(model.categoryId)
        }
    }
}
