import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// One choice among a few, as equal buttons in a row (the paper sizes, the
// logo's place): `choices` holds {code, label}; `current` the chosen code.
// A screen reader hears each as a radio button of the group `title`.
ColumnLayout {
    id: row
    property string title: ""
    property var choices: []
    property string current: ""
    signal chosen(string code)

    Layout.fillWidth: true
    spacing: 6

    Label {
        Layout.fillWidth: true
        visible: row.title !== ""
        text: row.title
        // One line: a wrapped title here is measured before its width is
        // known and leaves the buttons below out of place.
        elide: Text.ElideRight
        font.pixelSize: Theme.fontBody
        font.weight: Font.DemiBold
        color: Theme.onSurfaceVariant
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: row.choices
            delegate: Button {
                id: choice
                required property var modelData
                readonly property bool picked: modelData.code === row.current
                objectName: "choice_" + modelData.code
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 48
                text: modelData.label
                font.pixelSize: Theme.fontBodyLarge
                font.weight: picked ? Font.Bold : Font.Normal
                Accessible.role: Accessible.RadioButton
                Accessible.checkable: true
                Accessible.checked: picked
                Accessible.name: row.title !== "" ? row.title + ": " + modelData.label : modelData.label
                onClicked: row.chosen(modelData.code)
                background: Rectangle {
                    radius: 12
                    color: choice.picked ? Theme.primaryContainer : Theme.surface
                    border.width: choice.picked ? 2 : 1
                    border.color: choice.picked ? Theme.primary : Theme.outlineVariant
                }
                contentItem: Label {
                    text: choice.text
                    font: choice.font
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    color: choice.picked ? Theme.onPrimaryContainer : Theme.onSurface
                }
            }
        }
    }
}
