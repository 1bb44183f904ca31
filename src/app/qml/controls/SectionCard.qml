import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A titled card of a screen: its items in a column under the title (none
// when the title is empty).
Rectangle {
    id: card
    default property alias content: body.data
    property string title: ""
    property alias spacing: body.spacing

    Layout.fillWidth: true
    implicitHeight: body.implicitHeight + 2 * body.anchors.margins
    radius: 12
    color: Theme.surfaceContainerLow
    border.color: Theme.outlineVariant

    ColumnLayout {
        id: body
        anchors.fill: parent
        anchors.margins: 14
        spacing: 8
        Label {
            objectName: "sectionTitle"
            Layout.fillWidth: true
            visible: card.title !== ""
            text: card.title
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontSubtitle
            font.weight: Font.Bold
            color: Theme.onSurface
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
    }
}
