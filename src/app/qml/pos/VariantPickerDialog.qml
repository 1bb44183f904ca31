import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The variants of a tapped product; a row whose stock does not cover one
// piece is shown but cannot be chosen.
AppDialog {
    id: dialog
    property var rows: []
    signal variantChosen(var variantId)

    padding: 16
    contentItem: ListView {
        id: list
        objectName: "variantList"
        implicitWidth: Math.min(420, dialog.parent ? dialog.parent.width - 48 : 420)
        implicitHeight: Math.min(320, contentHeight)
        clip: true
        model: dialog.rows
        boundsBehavior: Flickable.StopAtBounds
        delegate: ItemDelegate {
            objectName: "variantRow" + index
            width: list.width
            enabled: modelData.enabled
            Accessible.name: modelData.label + "، " + modelData.detail
            topPadding: 10
            bottomPadding: 10
            contentItem: Column {
                spacing: 2
                opacity: modelData.enabled ? 1 : 0.5
                Label {
                    width: parent.width
                    text: modelData.label
                    font.pixelSize: Theme.fontSubtitle
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                    horizontalAlignment: Text.AlignLeft
                    elide: Text.ElideRight
                }
                Label {
                    width: parent.width
                    text: modelData.detail
                    font.pixelSize: Theme.fontSmall
                    color: Theme.onSurfaceVariant
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.Wrap
                }
            }
            onClicked: {
                dialog.close()
                dialog.variantChosen(modelData.variantId)
            }
        }
    }
    footer: DialogButtonBox {
        alignment: Qt.AlignLeft
        background: null
        Button {
            text: "إلغاء"
            flat: true
            implicitHeight: 44
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
}
