import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// One product of the grid: picture or initial, offer badge, name, price and
// the stock line. A card that cannot be sold takes no tap.
Rectangle {
    id: card
    property var productId: 0
    property string name: ""
    property string priceText: ""
    property bool isOffer: false
    property string initial: ""
    property color cardColor: Theme.primary
    property url imageUrl: ""
    property string stockText: ""
    property int stockKind: ProductGridModel.StockNone
    property bool sellable: true
    // Reached with the arrow keys from the search field: Enter adds it.
    property bool highlighted: false
    signal tapped()

    radius: 14
    color: Theme.surfaceContainerLow
    border.width: highlighted ? 3 : 1
    border.color: highlighted ? Theme.primary : Theme.outlineVariant
    opacity: sellable ? 1 : 0.55
    // Read out as one button: the name, the price and, when it matters, the stock.
    Accessible.role: Accessible.Button
    Accessible.name: card.name + "، " + card.priceText + (card.stockText !== "" ? "، " + card.stockText : "")
    Accessible.onPressAction: if (card.sellable) card.tapped()

    readonly property color ink: Theme.tileInk(cardColor)
    readonly property color stockColor: stockKind === ProductGridModel.StockOut ? Theme.danger
                                      : stockKind === ProductGridModel.StockLow ? Theme.warning : Theme.success

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8
        spacing: 4

        Rectangle {
            id: picture
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 60
            radius: 10
            clip: true
            color: Theme.withAlpha(card.cardColor, 0.14)
            Image {
                anchors.fill: parent
                source: card.imageUrl
                visible: card.imageUrl.toString() !== ""
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                sourceSize.width: 320
            }
            Rectangle {
                visible: card.imageUrl.toString() === ""
                anchors.centerIn: parent
                width: Math.min(parent.height - 12, 64); height: width
                radius: width / 2
                color: Theme.withAlpha(card.cardColor, 0.22)
                Label {
                    anchors.centerIn: parent
                    text: card.initial
                    font.pixelSize: parent.width * 0.45
                    font.weight: Font.Bold
                    color: card.ink
                }
            }
            Rectangle {
                objectName: "offerBadge"
                visible: card.isOffer
                anchors.top: parent.top
                anchors.left: parent.left
                anchors.margins: 6
                width: badgeText.implicitWidth + 16
                height: 24
                radius: 12
                color: Theme.danger
                Label {
                    id: badgeText
                    anchors.centerIn: parent
                    text: "عرض"
                    font.pixelSize: Theme.fontCaption
                    font.weight: Font.Bold
                    color: Theme.onDanger
                }
            }
        }
        Label {
            Layout.fillWidth: true
            text: card.name
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            color: Theme.onSurface
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            Layout.fillWidth: true
            text: card.priceText
            font.pixelSize: Theme.fontBodyLarge
            font.weight: Font.Bold
            color: Theme.primary
            horizontalAlignment: Text.AlignLeft
        }
        Label {
            objectName: "stockLine"
            Layout.fillWidth: true
            visible: card.stockText !== ""
            text: card.stockText
            font.pixelSize: Theme.fontCaption
            font.weight: Font.DemiBold
            color: card.stockColor
            horizontalAlignment: Text.AlignLeft
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: card.sellable
        cursorShape: Qt.PointingHandCursor
        onClicked: card.tapped()
    }
}
