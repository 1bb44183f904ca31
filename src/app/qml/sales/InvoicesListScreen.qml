import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Every stored invoice, newest first, read page by page as the list scrolls.
Rectangle {
    id: root
    color: Theme.background
    property alias model: invoices
    property alias searchField: search
    property bool canRefund: false
    signal invoiceChosen(var invoiceId)
    signal refundRequested()

    InvoicesListModel { id: invoices }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "سجل المبيعات"
            AppBarButton {
                objectName: "refundButton"
                visible: root.canRefund
                iconName: "undo"
                text: "مرتجع"
                onClicked: root.refundRequested()
            }
        }

        SearchField {
            id: search
            objectName: "invoiceSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 820
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            showScanButton: false
            hintText: "بحث برقم الفاتورة أو اسم العميل أو تليفونه"
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: (text) => invoices.query = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "invoicesList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                model: invoices
                spacing: 8
                clip: true
                bottomMargin: 16
                reuseItems: true
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var invoiceId
                    required property string number
                    required property string subtitle
                    required property string total
                    required property string statusIcon
                    required property string statusTone
                    width: ListView.view.width
                    height: 72
                    padding: 12
                    Accessible.name: number
                    Accessible.description: subtitle + " · " + total
                    onClicked: root.invoiceChosen(invoiceId)
                    background: Rectangle {
                        radius: 12
                        color: row.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                        border.color: Theme.outlineVariant
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        StatusBadge { icon: row.statusIcon; tone: row.statusTone }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: row.number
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
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurfaceVariant
                            }
                        }
                        Label {
                            text: row.total
                            font.pixelSize: Theme.fontSubtitle
                            font.weight: Font.Bold
                            color: Theme.onSurface
                        }
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: invoices.count === 0
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "receipt_long"
                    size: 56
                    color: Theme.outline
                }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: invoices.errorText !== "" ? invoices.errorText : invoices.emptyTitle
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: invoices.errorText !== "" ? Theme.error : Theme.onSurface
                }
            }
        }
    }
}
