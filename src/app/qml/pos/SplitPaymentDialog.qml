import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Divides the total among cash, card and wallet. Works on its own copy of the
// parts: closing without confirming leaves the checkout's parts as they were.
AppDialog {
    id: dialog
    objectName: "splitPaymentDialog"
    signal confirmed(var parts)
    readonly property alias model: split

    function openWith(total, parts) {
        split.start(total, parts)
        amount.text = ""
        dialog.open()
    }

    width: Math.min(450, (parent ? parent.width : 450) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : 700) - 24)
    padding: 16
    header: null

    SplitPaymentModel { id: split }

    contentItem: ScrollView {
        id: scroller
        clip: true
        contentWidth: availableWidth
        ColumnLayout {
            width: scroller.availableWidth
            spacing: 10
            RowLayout {
                Layout.fillWidth: true
                AppIcon { name: "payments"; color: Theme.primary }
                Label {
                    Layout.fillWidth: true
                    text: "تقسيم الدفع"
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: Theme.onSurface
                }
                ToolButton {
                    objectName: "splitClose"
                    Layout.preferredWidth: 40
                    Layout.preferredHeight: 40
                    contentItem: AppIcon { name: "close"; size: 20 }
                    Accessible.name: "إغلاق"
                    onClicked: dialog.close()
                }
            }
            Label {
                objectName: "splitTotal"
                text: split.totalText
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Label {
                objectName: "splitRemaining"
                visible: text !== ""
                text: split.remainingText
                font.pixelSize: Theme.fontBodyLarge
                font.weight: Font.DemiBold
                color: Theme.warning
            }
            Repeater {
                model: split.parts
                delegate: RowLayout {
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    spacing: 8
                    Rectangle {
                        width: 28; height: 28; radius: 14
                        color: Theme.primaryContainer
                        Label {
                            anchors.centerIn: parent
                            text: modelData.position
                            color: Theme.onPrimaryContainer
                            font.weight: Font.Bold
                        }
                    }
                    Label { text: modelData.label; font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurface }
                    Item { Layout.fillWidth: true }
                    Label { text: modelData.amountText; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onSurface }
                    ToolButton {
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        contentItem: AppIcon { name: "delete_outline"; size: 20; color: Theme.error }
                        Accessible.name: "حذف الجزء " + modelData.position
                        onClicked: split.removePart(index)
                    }
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                visible: split.canAdd
                spacing: 10
                Rectangle { Layout.fillWidth: true; height: 1; color: Theme.outlineVariant }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: split.methods
                        delegate: Button {
                            required property var modelData
                            objectName: "splitMethod_" + modelData.code
                            Layout.fillWidth: true
                            implicitHeight: 44
                            checkable: true
                            checked: split.method === modelData.code
                            highlighted: checked
                            text: modelData.label
                            onClicked: split.method = modelData.code
                        }
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 6
                    AppTextField {
                        id: amount
                        objectName: "splitAmount"
                        label: "المبلغ"
                        placeholderText: split.amountHint
                        inputMethodHints: Qt.ImhFormattedNumbersOnly
                        field.leftPadding: 44
                        onAccepted: addButton.clicked()
                        Label {
                            parent: amount.field
                            anchors.verticalCenter: parent.verticalCenter
                            LayoutMirroring.enabled: false  // the suffix sits at the field's far (left) end
                            anchors.left: parent.left
                            anchors.leftMargin: 12
                            text: ShopFormat.currencySymbol
                            color: Theme.onSurfaceVariant
                        }
                    }
                    RoundButton {
                        id: addButton
                        objectName: "splitAdd"
                        Layout.alignment: Qt.AlignBottom
                        Layout.preferredWidth: 52
                        Layout.preferredHeight: 52
                        highlighted: true
                        contentItem: AppIcon { name: "add"; color: Theme.onPrimary }
                        Accessible.name: "إضافة الجزء"
                        onClicked: if (split.addPart(amount.text)) amount.text = ""
                    }
                }
                Button {
                    objectName: "splitPayRemaining"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    text: split.payRemainingText
                    onClicked: split.payRemaining()
                }
            }
            PrimaryButton {
                objectName: "splitConfirm"
                text: "تأكيد الدفع"
                iconName: "check"
                enabled: split.canConfirm
                onClicked: {
                    dialog.confirmed(split.result())
                    dialog.close()
                }
            }
        }
    }
}
