import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The shop's categories for its business type, hidden ones included: added
// and edited in a dialog, removed after a question (their products stay).
Rectangle {
    id: root
    objectName: "categoriesScreen"
    color: Theme.background
    property alias model: categories
    property alias dialog: dialog
    property alias removeDialog: removeDialog
    signal closeRequested()

    // System back: closes an open dialog first; false when there is nothing to close.
    function goBack() {
        if (dialog.visible) { dialog.close(); return true }
        if (removeDialog.visible) { removeDialog.close(); return true }
        return false
    }

    CategoriesListModel {
        id: categories
        auth: Bootstrap.auth
        businessType: Bootstrap.businessTypeName
        onFinished: (ok, text) => messageBar.show(text, ok ? "success" : "error")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "إدارة الفئات"
            showBack: true
            onBackRequested: root.closeRequested()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "categoriesList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                topMargin: 16
                bottomMargin: 96  // clear of the floating button
                spacing: 8
                clip: true
                model: categories
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: tile
                    required property var categoryId
                    required property string name
                    required property string orderText
                    required property color categoryColor
                    required property color tint
                    required property string iconName
                    required property url imageUrl
                    required property bool hidden
                    required property string removeQuestion
                    required property int index
                    objectName: "categoryTile" + index
                    Accessible.role: Accessible.ListItem
                    Accessible.name: name
                    Accessible.description: hidden ? orderText + " · مخفية من شاشة البيع" : orderText
                    width: ListView.view.width
                    height: 80
                    radius: 12
                    color: Theme.surfaceContainerLow
                    border.color: Theme.outlineVariant

                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        CategoryBadge {
                            Layout.preferredWidth: 52
                            Layout.preferredHeight: 52
                            imageUrl: tile.imageUrl
                            iconName: tile.iconName
                            tone: tile.categoryColor
                            tint: tile.tint
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: tile.name
                                // The start edge (mirrored right to left), for Latin names too.
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            RowLayout {
                                spacing: 8
                                Label {
                                    text: tile.orderText
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.onSurfaceVariant
                                }
                                Label {
                                    objectName: "hiddenMark"
                                    visible: tile.hidden
                                    text: "مخفية من شاشة البيع"
                                    font.pixelSize: Theme.fontSmall
                                    font.weight: Font.DemiBold
                                    color: Theme.warning
                                }
                            }
                        }
                        ToolButton {
                            objectName: "editCategory" + tile.index
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            Accessible.name: "تعديل " + tile.name
                            ToolTip.visible: hovered
                            ToolTip.text: "تعديل"
                            contentItem: AppIcon { name: "edit"; color: Theme.primary }
                            onClicked: dialog.begin(tile.categoryId)
                        }
                        ToolButton {
                            objectName: "removeCategory" + tile.index
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            Accessible.name: "حذف " + tile.name
                            ToolTip.visible: hovered
                            ToolTip.text: "حذف"
                            contentItem: AppIcon { name: "delete_outline"; color: Theme.danger }
                            onClicked: removeDialog.ask(tile.categoryId, tile.removeQuestion)
                        }
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(380, parent.width - 32)
                visible: categories.count === 0
                spacing: 10
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "category"
                    size: 56
                    color: Theme.onSurfaceVariant
                }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: categories.errorText !== "" ? categories.errorText : categories.emptyTitle
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: categories.errorText !== "" ? Theme.error : Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    visible: categories.errorText === ""
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "أضف فئات المنيو وحدد لكل فئة لون أو صورة."
                    font.pixelSize: Theme.fontBody
                    color: Theme.onSurfaceVariant
                }
            }

            // Floating button at the end edge (anchors are mirrored right to left).
            PrimaryButton {
                objectName: "newCategoryButton"
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 20
                text: "فئة جديدة"
                iconName: "add"
                implicitHeight: 56
                leftPadding: 20
                rightPadding: 20
                onClicked: dialog.begin(0)
            }
        }
    }

    CategoryDialog {
        id: dialog
        parent: Overlay.overlay
        businessType: Bootstrap.businessTypeName
        onSaved: (text) => messageBar.show(text)
    }

    ConfirmDialog {
        id: removeDialog
        objectName: "removeCategoryDialog"
        property var categoryId: 0
        function ask(id, question) {
            categoryId = id
            text = question
            open()
        }
        parent: Overlay.overlay
        title: "حذف الفئة"
        preferredWidth: 400
        confirmText: "حذف"
        confirmIcon: "delete_outline"
        confirmName: "confirmRemoveCategory"
        onConfirmed: categories.removeCategory(removeDialog.categoryId)
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
