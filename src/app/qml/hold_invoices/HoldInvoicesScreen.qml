import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The held invoices, newest first: a tap loads one back into the cart, the
// delete button discards it after a confirmation.
Rectangle {
    id: root
    objectName: "holdInvoicesScreen"
    color: Theme.background
    // A message for the frame to show (the screen is left on a resume).
    signal notice(string text, string kind)
    property alias model: invoices
    readonly property alias deleteDialog: deleteDialog

    HeldInvoicesModel {
        id: invoices
        cart: Bootstrap.cart
        auth: Bootstrap.auth
        onApprovalStateChanged: if (invoices.approvalError !== "") approvalDialog.errorText = invoices.approvalError
        onFinished: (ok, message) => {
            approvalDialog.close()
            root.notice(message, ok ? "success" : "error")
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar { title: "الفواتير المعلقة" }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "heldInvoicesList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                topMargin: 16
                bottomMargin: 16
                spacing: 8
                clip: true
                reuseItems: true
                model: invoices
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var invoiceId
                    required property string number
                    required property string details
                    required property string total
                    objectName: "heldInvoice_" + number
                    width: ListView.view.width
                    height: Math.max(76, implicitContentHeight + 24)
                    padding: 12
                    Accessible.name: number
                    Accessible.description: details + " · " + total
                    onClicked: if (invoices.resume(invoiceId)) Bootstrap.router.go("/pos")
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
                            AppIcon {
                                anchors.centerIn: parent
                                name: "pause"
                                color: Theme.onPrimaryContainer
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            // Both lines start at the start edge (AlignLeft is mirrored),
                            // whatever direction their text runs.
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
                                text: row.details
                                horizontalAlignment: Text.AlignLeft
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurfaceVariant
                            }
                        }
                        Label {
                            text: row.total
                            font.pixelSize: Theme.fontSubtitle
                            font.weight: Font.Bold
                            color: Theme.primary
                        }
                        ToolButton {
                            objectName: "deleteHeldInvoice"
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            contentItem: AppIcon { name: "delete_outline"; color: Theme.error }
                            Accessible.name: "حذف الفاتورة " + row.number
                            ToolTip.visible: hovered
                            ToolTip.text: "حذف"
                            onClicked: deleteDialog.ask(row.invoiceId, row.number)
                        }
                    }
                }
            }

            ColumnLayout {
                objectName: "heldInvoicesEmpty"
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: invoices.count === 0
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "pause_circle_outline"
                    size: 64
                    color: Theme.outline
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: invoices.errorText !== "" ? invoices.errorText : "لا توجد فواتير معلقة"
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: invoices.errorText !== "" ? Theme.error : Theme.onSurfaceVariant
                }
            }
        }
    }

    ConfirmDialog {
        id: deleteDialog
        objectName: "deleteHeldInvoiceDialog"
        property var invoiceId: 0
        function ask(id, number) {
            invoiceId = id
            text = invoices.deleteQuestion(number)
            open()
        }
        parent: Overlay.overlay
        title: "حذف الفاتورة المعلقة"
        preferredWidth: 400
        cancelText: "تراجع"
        confirmText: "حذف"
        confirmIcon: "delete_outline"
        confirmName: "confirmDeleteHeldInvoice"
        onConfirmed: {
            if (invoices.deleteNeedsApproval) approvalDialog.open()
            else invoices.remove(deleteDialog.invoiceId)
        }
    }

    ManagerPinDialog {
        id: approvalDialog
        objectName: "deleteApprovalDialog"
        parent: Overlay.overlay
        reason: "حذف فاتورة معلقة يحتاج رمز المدير أو مدير النظام."
        checking: invoices.checkingApproval
        onSubmitted: (pin) => invoices.removeWithPin(deleteDialog.invoiceId, pin)
    }
}
