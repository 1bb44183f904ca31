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
        onMessage: (text, kind) => root.message(text, kind)
    }

    // A titled card.
    component SectionCard: Rectangle {
        id: card
        default property alias content: body.data
        property string title: ""
        Layout.fillWidth: true
        implicitHeight: body.implicitHeight + 28
        radius: 12
        color: Theme.surfaceContainerLow
        border.color: Theme.outlineVariant
        ColumnLayout {
            id: body
            anchors.fill: parent
            anchors.margins: 14
            spacing: 8
            Label {
                visible: card.title !== ""
                text: card.title
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.onSurface
            }
        }
    }
    // A label and its value on one line; on narrow windows the value goes under the label.
    component ValueRow: GridLayout {
        id: valueRow
        property string label: ""
        property string value: ""
        property bool strong: false
        Layout.fillWidth: true
        columns: root.narrow && !strong ? 1 : 2
        columnSpacing: 12
        rowSpacing: 0
        Label {
            text: valueRow.label
            font.pixelSize: valueRow.strong ? 17 : 15
            font.weight: valueRow.strong ? Font.Bold : Font.Normal
            color: Theme.onSurfaceVariant
        }
        Label {
            Layout.fillWidth: true
            text: valueRow.value
            horizontalAlignment: root.narrow && !valueRow.strong ? Text.AlignLeft : Text.AlignRight
            wrapMode: Text.WordWrap
            font.pixelSize: valueRow.strong ? 17 : 15
            font.weight: valueRow.strong ? Font.Bold : Font.DemiBold
            color: Theme.onSurface
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        ScreenHeader {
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
                font.pixelSize: 16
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
                                    font.pixelSize: 20
                                    font.weight: Font.Bold
                                    color: Theme.onSurface
                                }
                                Label {
                                    Layout.fillWidth: true
                                    text: vm.summary
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: 14
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            Label {
                                text: vm.totalText
                                font.pixelSize: 20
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
                            RowLayout {
                                required property var modelData
                                required property int index
                                Layout.fillWidth: true
                                spacing: 12
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label {
                                        Layout.fillWidth: true
                                        text: modelData.name
                                        horizontalAlignment: Text.AlignLeft
                                        wrapMode: Text.WordWrap
                                        font.pixelSize: 15
                                        font.weight: Font.DemiBold
                                        color: Theme.onSurface
                                    }
                                    Label {
                                        Layout.fillWidth: true
                                        text: modelData.qtyText
                                        horizontalAlignment: Text.AlignLeft
                                        font.pixelSize: 13
                                        color: Theme.onSurfaceVariant
                                    }
                                }
                                Label {
                                    text: modelData.totalText
                                    font.pixelSize: 15
                                    font.weight: Font.DemiBold
                                    color: Theme.onSurface
                                }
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
