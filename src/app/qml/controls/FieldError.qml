import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Why the field above it (or the form) cannot be saved, in the error colour;
// takes no room when there is no reason.
Label {
    Layout.fillWidth: true
    visible: text !== ""
    wrapMode: Text.WordWrap
    font.pixelSize: Theme.fontSmall
    font.weight: Font.DemiBold
    color: Theme.error
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text
}
