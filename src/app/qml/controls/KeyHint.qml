import QtQuick
import QtQuick.Controls
import Tallyra

// A key written small beside the action it does ("F12"); nothing when empty.
Label {
    id: hint
    property color ink: Theme.onSurfaceVariant
    visible: text !== ""
    leftPadding: 5
    rightPadding: 5
    topPadding: 1
    bottomPadding: 1
    font.family: Theme.numberFontFamily
    font.pixelSize: Theme.fontCaption
    font.weight: Font.DemiBold
    color: ink
    background: Rectangle {
        radius: 4
        color: "transparent"
        border.width: 1
        border.color: Theme.withAlpha(hint.ink, 0.55)
    }
}
