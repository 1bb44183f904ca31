import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The shop's dining tables coloured by status; a tap opens the table on the
// sales screen with its held order, if any.
Rectangle {
    id: root
    objectName: "tableMapScreen"
    color: Theme.background
    signal notice(string text, string kind)
    property alias model: tables

    TableMapModel {
        id: tables
        cart: Bootstrap.cart
        onFinished: (ok, message) => ok ? Bootstrap.router.go("/pos") : root.notice(message, "error")
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "إدارة الطاولات"
            AppBarButton {
                objectName: "addTableButton"
                iconName: "add"
                text: "إضافة طاولة"
                onClicked: addDialog.begin()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            GridView {
                id: grid
                objectName: "tableGrid"
                readonly property int columns: tables.columnsFor(root.width)
                anchors.fill: parent
                anchors.margins: 12
                visible: tables.count > 0
                clip: true
                cellWidth: width / columns
                cellHeight: 168
                model: tables
                ScrollBar.vertical: ScrollBar {}
                delegate: Item {
                    id: cell
                    required property var tableId
                    required property string name
                    required property string seats
                    required property string statusLabel
                    required property string statusColor
                    width: grid.cellWidth
                    height: grid.cellHeight
                    ItemDelegate {
                        id: tile
                        objectName: "table_" + cell.name
                        anchors.fill: parent
                        anchors.margins: 6
                        padding: 12
                        Accessible.name: cell.name
                        Accessible.description: cell.seats + " · " + cell.statusLabel
                        onClicked: tables.open(cell.tableId)
                        background: Rectangle {
                            radius: 16
                            color: tile.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                            border.width: 2
                            border.color: Theme[cell.statusColor]
                        }
                        contentItem: ColumnLayout {
                            spacing: 4
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: "table_restaurant"
                                size: 40
                                color: Theme[cell.statusColor]
                            }
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.name
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.Bold
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.seats
                                font.pixelSize: Theme.fontSmall
                                color: Theme.onSurfaceVariant
                            }
                            Rectangle {
                                Layout.alignment: Qt.AlignHCenter
                                implicitWidth: badge.implicitWidth + 20
                                implicitHeight: 26
                                radius: 13
                                color: Theme[cell.statusColor]
                                Label {
                                    id: badge
                                    objectName: "tableStatus"
                                    anchors.centerIn: parent
                                    text: cell.statusLabel
                                    font.pixelSize: Theme.fontSmall
                                    font.weight: Font.DemiBold
                                    // As on the message bar: dark text on the orange and on the dark look's green.
                                    color: cell.statusColor === "danger" ? Theme.onDanger
                                           : (cell.statusColor === "warning" || Theme.dark ? "#10131A" : "white")
                                }
                            }
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "tablesEmpty"
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: tables.count === 0
                spacing: 12
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "table_restaurant"
                    size: 64
                    color: Theme.outline
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: tables.errorText !== "" ? tables.errorText : "لا توجد طاولات"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: tables.errorText !== "" ? Theme.error : Theme.onSurfaceVariant
                }
                PrimaryButton {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: false
                    text: "إضافة طاولة"
                    iconName: "add"
                    onClicked: addDialog.begin()
                }
            }
        }
    }

    AddTableDialog {
        id: addDialog
        parent: Overlay.overlay
        tables: tables
    }
}
