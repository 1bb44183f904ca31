import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// One stored invoice: who bought, what, the totals, the reprint and the way
// to its refund.
Rectangle {
    id: root
    color: Theme.background
    property alias invoiceId: vm.invoiceId
    property alias vm: vm
    signal backRequested()
    signal refundRequested(string invoiceNumber)
    signal message(string text, string kind)
    readonly property bool narrow: width < 560

    InvoiceDetailsViewModel {
        id: vm
        auth: Bootstrap.auth
        printProgress: Bootstrap.printProgress
        printingService: Bootstrap.printingService
        onFinished: (ok, text) => root.message(text, ok ? "success" : "warning")
    }

    // A label and its value on one line; on narrow windows the value goes under
    // the label. Anchors are mirrored right to left: "left" is the start edge.
    component ValueRow: Item {
        id: valueRow
        property string label: ""
        property string value: ""
        property bool strong: false
        property bool stackOnNarrow: true
        readonly property bool stacked: root.narrow && stackOnNarrow
        Layout.fillWidth: true
        implicitHeight: stacked ? labelText.implicitHeight + 2 + valueText.implicitHeight
                                : Math.max(labelText.implicitHeight, valueText.implicitHeight)
        Label {
            id: labelText
            anchors.left: parent.left
            anchors.top: parent.top
            text: valueRow.label
            font.pixelSize: valueRow.strong ? Theme.fontSubtitle : Theme.fontBodyLarge
            font.weight: valueRow.strong ? Font.Bold : Font.Normal
            color: Theme.onSurfaceVariant
        }
        Label {
            id: valueText
            anchors.left: valueRow.stacked ? parent.left : labelText.right
            anchors.leftMargin: valueRow.stacked ? 0 : 12
            anchors.right: parent.right
            anchors.top: valueRow.stacked ? labelText.bottom : parent.top
            anchors.topMargin: valueRow.stacked ? 2 : 0
            text: valueRow.value
            horizontalAlignment: valueRow.stacked ? Text.AlignLeft : Text.AlignRight
            wrapMode: Text.Wrap
            font.pixelSize: valueRow.strong ? Theme.fontSubtitle : Theme.fontBodyLarge
            font.weight: valueRow.strong ? Font.Bold : Font.DemiBold
            color: Theme.onSurface
        }
    }
    // One sold line: its name and quantity × price at the start, its total at the end.
    component ItemRow: Item {
        id: itemRow
        property string name: ""
        property string qtyText: ""
        property string totalText: ""
        Layout.fillWidth: true
        implicitHeight: Math.max(nameColumn.implicitHeight, lineTotal.implicitHeight)
        Column {
            id: nameColumn
            anchors.left: parent.left
            anchors.right: lineTotal.left
            anchors.rightMargin: 12
            Label {
                width: parent.width
                text: itemRow.name
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontBodyLarge
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Label {
                width: parent.width
                text: itemRow.qtyText
                horizontalAlignment: Text.AlignLeft
                font.pixelSize: Theme.fontSmall
                color: Theme.onSurfaceVariant
            }
        }
        Label {
            id: lineTotal
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: itemRow.totalText
            font.pixelSize: Theme.fontBodyLarge
            font.weight: Font.DemiBold
            color: Theme.onSurface
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "تفاصيل الفاتورة"
            showBack: true
            onBackRequested: root.backRequested()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Label {
                objectName: "loadError"
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                visible: !vm.found
                text: vm.errorText
                color: Theme.error
                font.pixelSize: Theme.fontSubtitle
            }

            Flickable {
                anchors.fill: parent
                visible: vm.found
                contentHeight: details.implicitHeight + 32
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: details
                    width: Math.min(820, root.width - 32)
                    x: (root.width - width) / 2
                    y: 16
                    spacing: 12

                    SectionCard {
                        objectName: "invoiceHeader"
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 12
                            StatusBadge { icon: "receipt_long"; tone: vm.headerTone; diameter: 52 }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: vm.number
                                    horizontalAlignment: Text.AlignLeft
                                    font.pixelSize: Theme.fontTitle
                                    font.weight: Font.Bold
                                    color: Theme.onSurface
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: vm.summary
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            Label {
                                text: vm.totalText
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                color: Theme.primary
                            }
                        }
                    }

                    SectionCard {
                        title: "بيانات العميل"
                        Repeater {
                            model: vm.customerRows
                            ValueRow { required property var modelData; label: modelData.label; value: modelData.value }
                        }
                    }

                    SectionCard {
                        title: "بنود الفاتورة"
                        Repeater {
                            model: vm.items
                            ItemRow {
                                required property var modelData
                                name: modelData.name
                                qtyText: modelData.qtyText
                                totalText: modelData.totalText
                            }
                        }
                    }

                    SectionCard {
                        Repeater {
                            model: vm.totalRows
                            ValueRow {
                                required property var modelData
                                label: modelData.label
                                value: modelData.value
                                strong: modelData.strong
                                stackOnNarrow: false  // amounts are short: label and amount share the line
                            }
                        }
                    }

                    GridLayout {
                        Layout.fillWidth: true
                        columns: root.narrow ? 1 : 2
                        columnSpacing: 12
                        rowSpacing: 8
                        PrimaryButton {
                            objectName: "reprintButton"
                            text: "إعادة الطباعة"
                            iconName: "print"
                            busy: vm.printing
                            enabled: !vm.printing
                            onClicked: vm.reprint()
                        }
                        PrimaryButton {
                            objectName: "refundButton"
                            visible: vm.canRefund
                            text: "مرتجع"
                            iconName: "undo"
                            fill: Theme.danger
                            ink: Theme.onDanger
                            onClicked: root.refundRequested(vm.number)
                        }
                    }
                }
            }
        }
    }
}
