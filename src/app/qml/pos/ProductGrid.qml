import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The products of the current query or category, in columns by width;
// delegates exist only for the cards on screen.
Item {
    id: grid
    required property var viewModel
    readonly property var products: viewModel.products
    readonly property int columns: viewModel.gridColumns(width)
    readonly property real cardHeight: viewModel.cardHeight(width)
    readonly property int spacing: 9
    readonly property int margin: 10
    property alias view: view
    // The card the arrow keys reached; -1 for none.
    property int highlightedIndex: -1
    signal productTapped(var productId)
    onHighlightedIndexChanged: if (highlightedIndex >= 0) view.positionViewAtIndex(highlightedIndex, GridView.Contain)

    GridView {
        id: view
        objectName: "productGridView"
        anchors.fill: parent
        anchors.margins: grid.margin - grid.spacing / 2
        model: grid.products
        clip: true
        cellWidth: Math.floor(width / grid.columns)
        cellHeight: grid.cardHeight + grid.spacing
        cacheBuffer: 400
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        delegate: Item {
            width: view.cellWidth
            height: view.cellHeight
            ProductCard {
                anchors.fill: parent
                anchors.margins: grid.spacing / 2
                productId: model.productId
                name: model.name
                priceText: model.priceText
                isOffer: model.isOffer
                initial: model.initial
                cardColor: model.cardColor
                imageUrl: model.imageUrl
                stockText: model.stockText
                stockKind: model.stockKind
                sellable: model.enabled
                highlighted: index === grid.highlightedIndex
                onTapped: grid.productTapped(model.productId)
            }
        }
    }

    ColumnLayout {
        objectName: "gridEmptyState"
        visible: grid.products.count === 0
        anchors.centerIn: parent
        width: Math.min(380, parent.width - 32)
        spacing: 8
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: grid.products.emptyIsSearch ? "search_off" : "inventory_2"
            size: 56
            color: Theme.outline
        }
        Label {
            objectName: "gridEmptyTitle"
            Layout.fillWidth: true
            text: grid.products.errorText !== "" ? grid.products.errorText : grid.products.emptyTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontTitle
            font.weight: Font.DemiBold
            color: Theme.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            visible: text !== ""
            text: grid.products.emptyHint
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            color: Theme.hint
        }
    }
}
