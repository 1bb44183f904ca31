import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A plain screen naming a setup step that is not available yet.
Rectangle {
    id: root
    property string title: ""
    property string text: ""
    color: Theme.background

    ColumnLayout {
        width: Math.min(560, root.width - 48)
        anchors.centerIn: parent
        spacing: 16

        AppWordmark { size: root.width < 600 ? 62 : 82; Layout.alignment: Qt.AlignHCenter }
        Label {
            Layout.fillWidth: true
            Layout.topMargin: 12
            text: root.title
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Theme.onSurface
            wrapMode: Text.WordWrap
        }
        Label {
            Layout.fillWidth: true
            text: root.text
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 16
            color: Theme.onSurfaceVariant
            wrapMode: Text.WordWrap
        }
    }
}
