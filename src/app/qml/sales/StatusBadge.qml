import QtQuick
import QtQuick.Controls
import Tallyra

// A round badge in the colour of an invoice status tone, with its icon.
Rectangle {
    id: badge
    property string icon: "receipt_long"
    property string tone: "primary"  // success, info, danger, warning, primary
    property real diameter: 44
    readonly property color toneColor: tone === "success" ? Theme.success
                                     : tone === "danger" ? Theme.danger
                                     : tone === "warning" ? Theme.warning
                                     : Theme.primary
    implicitWidth: diameter
    implicitHeight: diameter
    radius: diameter / 2
    color: Theme.withAlpha(toneColor, 0.16)
    AppIcon {
        anchors.centerIn: parent
        name: badge.icon
        size: badge.diameter * 0.55
        color: badge.toneColor
    }
}
