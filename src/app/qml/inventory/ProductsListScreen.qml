import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The inventory list: wording by business type, header figures, search,
// category and stock filters, and the product cards read page by page.
Rectangle {
    id: root
    color: Theme.background
    signal addRequested()
    signal editRequested(var productId)
    signal variantsRequested(var productId, string productName)
    property alias model: products
    property alias searchField: search

    InventoryListModel {
        id: products
        businessType: Bootstrap.businessTypeName
    }

    // A filter pill; touch-sized.
    component Pill: Button {
        id: pill
        property bool selected: false
        property string iconName: ""
        property color tint: Theme.primary
        height: 40
        checkable: false
        background: Rectangle {
            radius: 20
            color: pill.selected ? pill.tint : Theme.surfaceContainerLow
            border.color: pill.selected ? pill.tint : Theme.outlineVariant
        }
        contentItem: RowLayout {
            spacing: 6
            AppIcon { visible: pill.iconName !== ""; name: pill.iconName; size: 18; color: pill.selected ? "white" : pill.tint }
            Label { text: pill.text; font.pixelSize: Theme.fontBody; color: pill.selected ? "white" : Theme.onSurface }
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar { title: products.title }

        // The header figures.
        Rectangle {
            Layout.fillWidth: true
            Layout.margins: 12
            Layout.preferredHeight: heroRow.implicitHeight + 24
            radius: 16
            color: Theme.primaryContainer
            RowLayout {
                id: heroRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Label { text: products.title; font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onPrimaryContainer }
                    Label { objectName: "summaryLine"; text: products.summaryLine; font.pixelSize: Theme.fontBody; color: Theme.onPrimaryContainer }
                }
                Repeater {
                    // Counted on a worker: "…" until the figures come.
                    model: [
                        { label: "نشط", value: products.figuresReady ? products.activeCount : "…" },
                        { label: "بمخزون", value: products.figuresReady ? products.trackedCount : "…" },
                        { label: products.alertLabel, value: products.figuresReady ? products.alertCount : "…" }
                    ]
                    delegate: ColumnLayout {
                        required property var modelData
                        spacing: 0
                        Label { Layout.alignment: Qt.AlignHCenter; text: modelData.value; font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onPrimaryContainer }
                        Label { Layout.alignment: Qt.AlignHCenter; text: modelData.label; font.pixelSize: Theme.fontCaption; color: Theme.onPrimaryContainer }
                    }
                }
            }
        }

        SearchField {
            id: search
            objectName: "inventorySearch"
            Layout.fillWidth: true
            Layout.leftMargin: 12
            Layout.rightMargin: 12
            showScanButton: false
            hintText: "بحث باسم الصنف أو الباركود"
            onChanged: (text) => products.query = text
        }

        ListView {
            objectName: "categoryPills"
            Layout.fillWidth: true
            Layout.preferredHeight: 52
            Layout.topMargin: 8
            leftMargin: 12
            rightMargin: 12
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: products.categoryPills
            delegate: Pill {
                required property var modelData
                objectName: "categoryPill" + modelData.id
                text: modelData.name
                iconName: modelData.icon
                tint: modelData.color
                selected: products.categoryId === modelData.id
                onClicked: products.categoryId = modelData.id
            }
        }
        ListView {
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            leftMargin: 12
            rightMargin: 12
            orientation: ListView.Horizontal
            spacing: 8
            clip: true
            model: products.stockPills
            delegate: Pill {
                required property int index
                required property string modelData
                objectName: "stockPill" + index
                text: modelData
                selected: products.stockFilter === index
                onClicked: products.stockFilter = index
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "inventoryList"
                anchors.fill: parent
                anchors.margins: 12
                model: products
                spacing: 8
                clip: true
                reuseItems: true
                bottomMargin: 80
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: card
                    required property var productId
                    required property string name
                    required property string initial
                    required property url imageUrl
                    required property color tileColor
                    required property string barcode
                    required property string categoryName
                    required property string priceText
                    required property bool hasVariants
                    required property bool isOffer
                    required property string stockText
                    required property int stockKind
                    readonly property color stockColor: stockKind === InventoryListModel.Out ? Theme.danger
                        : stockKind === InventoryListModel.Low ? Theme.warning
                        : stockKind === InventoryListModel.Normal ? Theme.success : Theme.primary
                    width: ListView.view.width
                    // Narrow: picture and name, then price and stock, then the buttons.
                    height: root.width < 600 ? Math.max(150, implicitContentHeight + topPadding + bottomPadding) : 96
                    padding: 10
                    Accessible.name: name
                    Accessible.description: priceText + " · " + stockText
                    onClicked: root.editRequested(productId)
                    background: Rectangle { radius: 12; color: card.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow; border.color: Theme.outlineVariant }
                    contentItem: GridLayout {
                        columns: root.width < 600 ? 2 : 4
                        columnSpacing: 10
                        rowSpacing: 6
                        Rectangle {
                            Layout.preferredWidth: 64
                            Layout.preferredHeight: 64
                            Layout.rowSpan: root.width < 600 ? 2 : 1
                            radius: 12
                            color: Qt.rgba(card.tileColor.r, card.tileColor.g, card.tileColor.b, 0.18)
                            clip: true
                            Image { anchors.fill: parent; source: card.imageUrl; visible: card.imageUrl.toString() !== ""; fillMode: Image.PreserveAspectCrop; asynchronous: true; sourceSize.width: 128 }
                            Label { anchors.centerIn: parent; visible: card.imageUrl.toString() === ""; text: card.initial; font.pixelSize: Theme.fontHeadline; font.weight: Font.Bold; color: Theme.tileInk(card.tileColor) }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 4
                            RowLayout {
                                spacing: 6
                                AppIcon {
                                    size: 18
                                    name: card.stockKind === InventoryListModel.Out ? "error" : card.stockKind === InventoryListModel.Low ? "warning" : card.stockKind === InventoryListModel.Normal ? "check_circle" : "menu"
                                    color: card.stockKind === InventoryListModel.NotTracked || card.stockKind === InventoryListModel.Offer ? Theme.onSurfaceVariant : card.stockColor
                                }
                                Label { Layout.fillWidth: true; text: card.name; horizontalAlignment: Text.AlignLeft; elide: Text.ElideRight; font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold; color: Theme.onSurface }
                            }
                            Flow {
                                Layout.fillWidth: true
                                spacing: 6
                                Repeater {
                                    model: [card.categoryName, card.barcode !== "" ? "\u2066" + card.barcode + "\u2069" : "", card.hasVariants ? "متغيرات" : "", card.isOffer ? "عرض" : ""].filter(t => t !== "")
                                    delegate: Rectangle {
                                        required property string modelData
                                        width: chip.implicitWidth + 16; height: 24; radius: 12
                                        color: Theme.surfaceContainerHigh
                                        Label { id: chip; anchors.centerIn: parent; text: parent.modelData; font.pixelSize: Theme.fontCaption; color: Theme.onSurfaceVariant }
                                    }
                                }
                            }
                        }
                        ColumnLayout {
                            spacing: 4
                            Label { Layout.alignment: Qt.AlignHCenter; text: card.priceText; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.Bold; color: Theme.onSurface }
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                width: badge.implicitWidth + 16; height: 26; radius: 13
                                color: Qt.rgba(card.stockColor.r, card.stockColor.g, card.stockColor.b, 0.15)
                                Label { id: badge; anchors.centerIn: parent; text: card.stockText; font.pixelSize: Theme.fontCaption; font.weight: Font.DemiBold; color: card.stockColor }
                            }
                        }
                        RowLayout {
                            spacing: 4
                            Layout.columnSpan: root.width < 600 ? 2 : 1
                            Layout.alignment: Qt.AlignLeft
                            Button { flat: true; text: "تعديل"; Accessible.name: "تعديل " + card.name; implicitHeight: 40; onClicked: root.editRequested(card.productId) }
                            Button { flat: true; text: "المتغيرات"; Accessible.name: "متغيرات " + card.name; implicitHeight: 40; onClicked: root.variantsRequested(card.productId, card.name) }
                        }
                    }
                }
            }

            // A search that reads every name answers from its worker.
            BusyIndicator {
                objectName: "inventorySearching"
                anchors.centerIn: parent
                running: products.searching
                visible: running
                Accessible.name: "جارٍ البحث"
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: products.count === 0 && !products.searching
                spacing: 8
                AppIcon { Layout.alignment: Qt.AlignHCenter; name: "inventory_2"; size: 56; color: Theme.outline }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: products.errorText !== "" ? products.errorText : products.emptyTitle
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: products.errorText !== "" ? Theme.error : Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: products.errorText === ""
                    text: products.emptyHint
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBodyLarge
                    color: Theme.onSurfaceVariant
                }
            }

            PrimaryButton {
                objectName: "addProductButton"
                anchors.left: parent.left
                anchors.bottom: parent.bottom
                anchors.margins: 16
                text: products.addLabel
                iconName: "add"
                onClicked: root.addRequested()
            }
        }
    }
}
