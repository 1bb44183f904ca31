import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Picks a product (and, for a product with variants, one variant) to put
// inside an offer. Searches the catalog; offers and the offer itself are left out.
AppDialog {
    id: dialog
    property var form: null  // the ProductFormViewModel
    property var pickedProductId: 0
    property string pickedName: ""
    title: pickedProductId > 0 ? pickedName : "إضافة مكوّن للعرض"
    preferredWidth: 460
    height: Math.min(pickedProductId > 0 ? 320 : 420, roomHeight)
    // Each opening starts a fresh search: the field and the list together.
    onOpened: {
        pickedProductId = 0
        search.clear()
        candidates.query = ""
        search.forceActiveFocus()
    }

    InventoryListModel {
        id: candidates
        businessType: Bootstrap.businessTypeName
        componentsOnly: true
        excludedProductId: dialog.form ? dialog.form.productId : 0
    }

    contentItem: ColumnLayout {
        spacing: 8
        SearchField {
            id: search
            objectName: "componentSearchField"
            Layout.fillWidth: true
            visible: dialog.pickedProductId === 0
            showScanButton: false
            hintText: "بحث باسم الصنف أو الباركود"
            onChanged: (text) => candidates.query = text
        }
        ListView {
            objectName: "componentCandidates"
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: dialog.pickedProductId === 0
            clip: true
            model: candidates
            delegate: ItemDelegate {
                required property var productId
                required property string name
                required property string priceText
                required property bool hasVariants
                width: ListView.view.width
                height: 52
                Accessible.name: name
                Accessible.description: priceText
                contentItem: RowLayout {
                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; text: name; elide: Text.ElideRight; color: Theme.onSurface }
                    Label { text: priceText; color: Theme.onSurfaceVariant }
                    AppIcon { name: hasVariants ? "style" : "add_circle"; color: Theme.primary }
                }
                onClicked: {
                    if (hasVariants) {
                        dialog.pickedName = name
                        dialog.pickedProductId = productId
                        variants.model = dialog.form.variantChoices(productId)
                    } else {
                        dialog.form.addComponent(productId, 0, name)
                        dialog.close()
                    }
                }
            }
            BusyIndicator {
                anchors.centerIn: parent
                running: candidates.searching
                visible: running
                Accessible.name: "جارٍ البحث"
            }
            Label {
                anchors.centerIn: parent
                visible: candidates.count === 0 && !candidates.searching
                text: "لا توجد منتجات متاحة كمكوّنات"
                color: Theme.onSurfaceVariant
            }
        }
        ListView {
            id: variants
            Layout.fillWidth: true
            Layout.fillHeight: true
            visible: dialog.pickedProductId > 0
            clip: true
            delegate: ItemDelegate {
                required property var modelData
                width: ListView.view.width
                height: 52
                Accessible.name: modelData.title
                Accessible.description: modelData.priceText
                contentItem: RowLayout {
                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; text: modelData.title; color: Theme.onSurface }
                    Label { text: modelData.priceText; color: Theme.onSurfaceVariant }
                }
                onClicked: {
                    dialog.form.addComponent(dialog.pickedProductId, modelData.variantId, modelData.lineName)
                    dialog.close()
                }
            }
            Label {
                anchors.centerIn: parent
                visible: variants.count === 0
                text: "لا توجد متغيرات لهذا المنتج"
                color: Theme.onSurfaceVariant
            }
        }
        DialogButtons {
            showAccept: false
            onCancelClicked: dialog.close()
        }
    }
}
