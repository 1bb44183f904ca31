import QtQuick
import Tallyra

// Logo, name and tagline, stacked and centred.
Column {
    property real size: 82
    spacing: 0

    AppLogoMark { size: parent.size; anchors.horizontalCenter: parent.horizontalCenter }
    Item { width: 1; height: 14 }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "تاليرا"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontDisplay
        font.weight: Font.Black
        color: Theme.primary
    }
    Item { width: 1; height: 4 }
    Text {
        anchors.horizontalCenter: parent.horizontalCenter
        text: "نقطة بيع ذكية لكل نشاط"
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontSubtitle
        color: Theme.onSurfaceVariant
    }
}
