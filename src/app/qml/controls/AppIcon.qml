import QtQuick
import Tallyra

// A Material icon by name, drawn from the embedded icon font (ligatures).
Text {
    property string name: ""
    property real size: 24
    text: name
    font.family: Theme.iconFontFamily
    font.pixelSize: size
    color: Theme.onSurface
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    textFormat: Text.PlainText
    renderType: Text.QtRendering
    LayoutMirroring.enabled: false
}
