import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// One product's variants (sizes, colours, selling units): listed, added,
// edited in a dialog and deleted from each row's menu.
Rectangle {
    id: root
    objectName: "variantsScreen"
    color: Theme.background
    property var productId: 0
    property string productName: ""
    property alias model: variants
    property alias dialog: dialog
    signal closeRequested()

    // System back: closes the dialog first; false when there is nothing to close.
    function goBack() {
        if (!dialog.visible) return false
        dialog.close()
        return true
    }
    function addVariant() { dialog.begin(0) }

    VariantsListModel {
        id: variants
        auth: Bootstrap.auth
        productId: Number(root.productId)
        productName: root.productName
        onFinished: (ok, text) => messageBar.show(text, ok ? "success" : "error")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: variants.title
            showBack: true
            onBackRequested: root.closeRequested()
            AppBarButton {
                objectName: "addVariantButton"
                iconName: "add"
                text: "إضافة متغير"
                onClicked: root.addVariant()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "variantsList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                topMargin: 16
                bottomMargin: 16
                spacing: 8
                clip: true
                model: variants
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var variantId
                    required property string title
                    required property string subtitle
                    required property string avatar
                    required property int index
                    objectName: "variantRow" + index
                    width: ListView.view.width
                    height: Math.max(76, implicitContentHeight + 24)
                    padding: 12
                    Accessible.name: title
                    Accessible.description: subtitle
                    onClicked: dialog.begin(variantId)
                    background: Rectangle {
                        radius: 12
                        color: row.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                        border.color: Theme.outlineVariant
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 22
                            color: Theme.primaryContainer
                            Label {
                                anchors.centerIn: parent
                                text: row.avatar
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                color: Theme.onPrimaryContainer
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            // Both lines start at the start edge, by their icon (AlignLeft is
                            // mirrored), even for Latin sizes such as "M" or "XL".
                            Label {
                                Layout.fillWidth: true
                                text: row.title
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.subtitle
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurfaceVariant
                            }
                        }
                        ToolButton {
                            objectName: "variantActions" + row.index
                            Layout.preferredWidth: 48
                            Layout.preferredHeight: 48
                            Accessible.name: "إجراءات " + row.title
                            ToolTip.visible: hovered
                            ToolTip.text: "إجراءات المتغير"
                            contentItem: AppIcon { name: "more_vert"; color: Theme.onSurfaceVariant }
                            onClicked: actions.popup()
                            Menu {
                                id: actions
                                MenuItem {
                                    objectName: "editVariant" + row.index
                                    text: "تعديل"
                                    height: 48
                                    onTriggered: dialog.begin(row.variantId)
                                }
                                MenuItem {
                                    objectName: "deleteVariant" + row.index
                                    text: "حذف"
                                    height: 48
                                    onTriggered: variants.removeVariant(row.variantId)
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(360, parent.width - 32)
                visible: variants.count === 0
                spacing: 12
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "style"
                    size: 56
                    color: Theme.onSurfaceVariant
                }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: variants.errorText !== "" ? variants.errorText : variants.emptyTitle
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: variants.errorText !== "" ? Theme.error : Theme.onSurface
                }
                PrimaryButton {
                    objectName: "emptyAddVariantButton"
                    Layout.fillWidth: false
                    Layout.alignment: Qt.AlignHCenter
                    text: "إضافة متغير"
                    iconName: "add"
                    onClicked: root.addVariant()
                }
            }
        }
    }

    VariantDialog {
        id: dialog
        parent: Overlay.overlay
        productId: Number(root.productId)
        onSaved: (text) => messageBar.show(text)
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
