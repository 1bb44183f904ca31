import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Why the field above it cannot be saved; takes no room when there is no reason.
Label {
    Layout.fillWidth: true
    visible: text !== ""
    wrapMode: Text.WordWrap
    font.pixelSize: Theme.fontSmall
    font.weight: Font.DemiBold
    color: Theme.error
}
