import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Takes back a whole invoice: find it by its number, give a reason, confirm.
Rectangle {
    id: root
    color: Theme.background
    property alias vm: vm
    property alias confirmDialog: confirmDialog
    // A number to look up once the screen is shown (from the invoice details).
    property string initialNumber: ""
    property bool showBack: false
    // Where the outcome is shown: the screen's own bar unless someone else handles it.
    property bool reportsOwnMessages: true
    signal backRequested()
    signal refunded(string message)

    RefundViewModel {
        id: vm
        auth: Bootstrap.auth
        onFinished: (ok, text) => { if (!ok) return messageBar.show(text, "error")
            if (root.reportsOwnMessages) messageBar.show(text, "success")
            root.refunded(text)
        }
    }

    Component.onCompleted: {
        if (initialNumber !== "") {
            vm.numberText = initialNumber
            Qt.callLater(vm.search)
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "مرتجع"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        Flickable {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentHeight: body.implicitHeight + 32
            clip: true
            ScrollBar.vertical: ScrollBar {}

            ColumnLayout {
                id: body
                width: Math.min(640, root.width - 32)
                x: (root.width - width) / 2
                y: 16
                spacing: 12

                Label {
                    text: "البحث عن فاتورة"
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    AppTextField {
                        id: numberField
                        objectName: "invoiceNumberField"
                        Layout.fillWidth: true
                        placeholderText: "رقم الفاتورة"
                        text: vm.numberText
                        inputMethodHints: Qt.ImhNoPredictiveText
                        onEdited: (text) => vm.numberText = text
                        onAccepted: vm.search()
                    }
                    Button {
                        objectName: "searchButton"
                        Layout.preferredWidth: 56
                        Layout.preferredHeight: 56
                        Layout.alignment: Qt.AlignBottom
                        text: "بحث"
                        Accessible.name: text
                        ToolTip.visible: hovered
                        ToolTip.text: text
                        contentItem: AppIcon { name: "search"; color: Theme.onPrimaryContainer }
                        background: Rectangle { radius: 12; color: Theme.primaryContainer }
                        onClicked: vm.search()
                    }
                }
                Label {
                    objectName: "notFound"
                    visible: vm.notFoundText !== ""
                    text: vm.notFoundText
                    font.pixelSize: Theme.fontBodyLarge
                    color: Theme.onSurfaceVariant
                }

                Rectangle {
                    objectName: "invoiceCard"
                    visible: vm.found
                    Layout.fillWidth: true
                    implicitHeight: card.implicitHeight + 28
                    radius: 12
                    color: Theme.surfaceContainerLow
                    border.color: Theme.outlineVariant
                    ColumnLayout {
                        id: card
                        anchors.fill: parent
                        anchors.margins: 14
                        spacing: 6
                        Label { text: vm.numberLine; font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: Theme.onSurface }
                        Label { text: vm.totalLine; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
                        Label { text: vm.paymentLine; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
                        Label { text: vm.statusLine; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurfaceVariant }
                    }
                }

                AppTextArea {
                    objectName: "reasonField"
                    visible: vm.found
                    Layout.fillWidth: true
                    label: "سبب المرتجع"
                    lines: 2
                    text: vm.reasonText
                    onEdited: (text) => vm.reasonText = text
                }

                Label {
                    objectName: "blockedText"
                    visible: vm.found && vm.blockedText !== ""
                    Layout.fillWidth: true
                    text: vm.blockedText
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.DemiBold
                    color: Theme.error
                }

                PrimaryButton {
                    objectName: "confirmRefundButton"
                    visible: vm.found
                    text: "تأكيد المرتجع"
                    iconName: "undo"
                    fill: Theme.danger
                    ink: Theme.onDanger
                    busy: vm.busy
                    enabled: vm.canConfirm
                    onClicked: confirmDialog.open()
                }
            }
        }
    }

    // A whole invoice goes back at once: the money is shown before it moves.
    ConfirmDialog {
        id: confirmDialog
        objectName: "refundConfirmDialog"
        title: "تأكيد المرتجع"
        text: vm.numberLine + "\n" + vm.settlementText
        confirmText: "تأكيد المرتجع"
        confirmIcon: "undo"
        onConfirmed: vm.confirm()
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
