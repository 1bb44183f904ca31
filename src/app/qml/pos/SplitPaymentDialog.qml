import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Divides the total among cash, card and wallet. Works on its own copy of the
// parts: closing without confirming leaves the checkout's parts as they were.
//
// By keys: the amount field holds what remains, selected, so typing replaces
// it and Enter adds it as a part; F5, F6 and F7 (the methods' keys at the till)
// choose the part's method. Once nothing remains the keyboard moves to the
// confirm button, whose Enter confirms; Escape goes back to the checkout.
AppDialog {
    id: dialog
    objectName: "splitPaymentDialog"
    signal confirmed(var parts)
    readonly property alias model: split

    function openWith(total, parts) {
        split.start(total, parts)
        dialog.open()
    }
    // The keyboard to the next part's amount, or to confirming once nothing remains.
    function readyForNextPart() {
        if (split.canAdd) {
            amount.text = split.amountHint
            amount.field.forceActiveFocus()
            amount.field.selectAll()
        } else {
            confirmButton.forceActiveFocus(Qt.TabFocusReason)
        }
    }
    function chooseMethod(code) {
        split.method = code
        if (split.canAdd) {
            amount.field.forceActiveFocus()
            amount.field.selectAll()
        }
    }
    function addTyped() {
        if (split.addPart(amount.text)) readyForNextPart()
    }
    function confirm() {
        if (!split.canConfirm) return
        dialog.confirmed(split.result())
        dialog.close()
    }

    width: Math.min(450, (parent ? parent.width : 450) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : 700) - 24)
    padding: 16
    header: null
    focus: true
    onAboutToShow: readyForNextPart()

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
                        objectName: "splitRemove"
                        Layout.preferredWidth: 40
                        Layout.preferredHeight: 40
                        contentItem: AppIcon { name: "delete_outline"; size: 20; color: Theme.error }
                        Accessible.name: "حذف الجزء " + modelData.position
                        onClicked: {
                            split.removePart(index)
                            dialog.readyForNextPart()
                        }
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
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
                            id: partMethod
                            required property var modelData
                            readonly property string hint: TillKeys.hint(TillKeys.methodAction(modelData.code))
                            objectName: "splitMethod_" + modelData.code
                            Layout.fillWidth: true
                            implicitHeight: 44
                            checkable: true
                            checked: split.method === modelData.code
                            highlighted: checked
                            text: modelData.label
                            Accessible.name: text + "، " + hint
                            onClicked: dialog.chooseMethod(modelData.code)
                            Keys.onReturnPressed: clicked()
                            Keys.onEnterPressed: clicked()
                            contentItem: Item {
                                implicitWidth: methodRow.implicitWidth
                                implicitHeight: methodRow.implicitHeight
                                Row {
                                    id: methodRow
                                    anchors.centerIn: parent
                                    spacing: 6
                                    Label {
                                        id: methodName
                                        text: partMethod.text
                                        font: partMethod.font
                                        color: partMethod.highlighted ? Theme.onPrimary : Theme.onSurface
                                    }
                                    Label {
                                        objectName: "splitMethodHint"
                                        anchors.baseline: methodName.baseline
                                        text: partMethod.hint
                                        font.pixelSize: Theme.fontCaption
                                        color: partMethod.highlighted ? Theme.onPrimary : Theme.onSurfaceVariant
                                    }
                                }
                            }
                            Shortcut {
                                sequences: TillKeys.sequences(TillKeys.methodAction(partMethod.modelData.code))
                                enabled: dialog.opened && split.canAdd
                                onActivated: dialog.chooseMethod(partMethod.modelData.code)
                            }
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
                        onAccepted: dialog.addTyped()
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
                        onClicked: dialog.addTyped()
                        Keys.onReturnPressed: clicked()
                        Keys.onEnterPressed: clicked()
                    }
                }
                Button {
                    objectName: "splitPayRemaining"
                    Layout.fillWidth: true
                    implicitHeight: 48
                    text: split.payRemainingText
                    onClicked: {
                        split.payRemaining()
                        dialog.readyForNextPart()
                    }
                    Keys.onReturnPressed: clicked()
                    Keys.onEnterPressed: clicked()
                }
            }
            PrimaryButton {
                id: confirmButton
                objectName: "splitConfirm"
                text: "تأكيد الدفع"
                iconName: "check"
                enabled: split.canConfirm
                onClicked: dialog.confirm()
                Keys.onReturnPressed: dialog.confirm()
                Keys.onEnterPressed: dialog.confirm()
            }
        }
    }
}
