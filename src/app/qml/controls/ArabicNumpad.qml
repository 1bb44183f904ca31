import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Twelve keys in four rows; keeps no state: the owner holds the digits.
// Laid out like a phone's or a card terminal's pad in every language: 1 2 3
// from left to right, 0 in the middle of the last row, the erase key at its
// right and the confirm key (when shown) at its left.
GridLayout {
    id: pad
    signal digitPressed(string digit)
    signal backspacePressed()
    signal confirmPressed()
    // The empty key becomes a confirm key (for PINs shorter than the shop's length).
    property bool showConfirm: false

    columns: 3
    rowSpacing: 8
    columnSpacing: 8
    // Not mirrored with the right-to-left screen around it.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Repeater {
        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "", "0", "⌫"]
        delegate: AbstractButton {
            id: key
            required property string modelData
            readonly property bool isBackspace: modelData === "⌫"
            readonly property bool isConfirm: modelData === "" && pad.showConfirm
            readonly property bool isEmpty: modelData === "" && !pad.showConfirm
            objectName: isBackspace ? "key_backspace" : (isConfirm ? "key_confirm" : (isEmpty ? "key_empty" : "key_" + modelData))
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 48
            Layout.minimumWidth: 48
            enabled: !isEmpty
            focusPolicy: Qt.NoFocus
            Accessible.name: isBackspace ? "حذف" : (isConfirm ? "تأكيد" : modelData)
            Accessible.ignored: isEmpty
            onClicked: isBackspace ? pad.backspacePressed() : (isConfirm ? pad.confirmPressed() : pad.digitPressed(modelData))

            background: Rectangle {
                radius: 14
                visible: !key.isEmpty
                color: key.isBackspace ? Theme.danger : (key.isConfirm ? Theme.primary : Theme.withAlpha(Theme.surfaceContainerHighest, 0.5))
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: key.isBackspace ? Theme.onDanger : Theme.onSurface
                    opacity: key.pressed ? 0.14 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
            }
            contentItem: Text {
                text: key.isConfirm ? "✓" : key.modelData
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: key.isBackspace || key.isConfirm ? "Noto Sans" : Theme.fontFamily
                font.pixelSize: key.isBackspace ? Theme.fontHeadline : Theme.fontDisplay
                font.weight: Font.DemiBold
                color: key.isBackspace ? Theme.onDanger : (key.isConfirm ? Theme.onPrimary : Theme.onSurface)
            }
        }
    }
}
