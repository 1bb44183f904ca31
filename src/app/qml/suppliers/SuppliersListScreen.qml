import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The shop's suppliers: avatar, name and phone; a row opens its form.
Rectangle {
    id: root
    color: Theme.background
    signal addRequested()
    signal supplierChosen(var supplierId)
    property alias model: suppliers

    SuppliersListModel { id: suppliers }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "الموردون"
            AppBarButton {
                objectName: "addSupplierButton"
                iconName: "add"
                text: "إضافة مورد"
                onClicked: root.addRequested()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                objectName: "suppliersList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                topMargin: 16
                bottomMargin: 16
                model: suppliers
                spacing: 8
                clip: true
                reuseItems: true
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var supplierId
                    required property string name
                    required property string initial
                    required property string phone
                    width: ListView.view.width
                    height: 72
                    padding: 12
                    Accessible.name: name
                    onClicked: root.supplierChosen(supplierId)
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
                                text: row.initial
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                color: Theme.onPrimaryContainer
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: row.name
                                // Start edge (mirrored right to left) whatever the text's own direction.
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                visible: row.phone !== ""
                                text: row.phone
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurfaceVariant
                            }
                        }
                        AppIcon { name: "chevron_left"; color: Theme.outline }
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: suppliers.count === 0
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "local_shipping"
                    size: 56
                    color: Theme.outline
                }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: suppliers.errorText !== "" ? suppliers.errorText : suppliers.emptyTitle
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: suppliers.errorText !== "" ? Theme.error : Theme.onSurface
                }
            }
        }
    }
}
