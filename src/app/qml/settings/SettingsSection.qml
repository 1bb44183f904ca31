import QtQuick
import QtQuick.Controls
import Tallyra

// The title above a group of tiles or fields.
Label {
    topPadding: 14
    bottomPadding: 6
    font.pixelSize: Theme.fontBodyLarge
    font.weight: Font.Bold
    color: Theme.primary
    wrapMode: Text.WordWrap
}
