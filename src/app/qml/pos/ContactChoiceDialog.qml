import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Which of a customer's phones and addresses the order goes with. Accepted
// only with a choice in every group that has options.
AppDialog {
    id: dialog
    objectName: "contactChoiceDialog"
    property ContactChoiceModel choice
    readonly property Item window: Overlay.overlay

    parent: Overlay.overlay
    title: "اختيار بيانات التوصيل"
    width: Math.min(460, (window ? window.width : 460 + 32) - 32)
    height: Math.min(implicitHeight, (window ? window.height : implicitHeight + 32) - 32)
    padding: 20
    topPadding: 12

    // One choosable phone or address: the value, and under it label, "أساسي", details.
    component OptionRow: RadioDelegate {
        id: option
        required property var modelData
        required property int index
        property int chosenIndex: -1
        signal chosen(int index)
        Layout.fillWidth: true
        // The model holds the choice: a tap asks for it, the binding shows it
        // (phones and addresses share one parent, so no automatic exclusivity).
        checkable: false
        autoExclusive: false
        checked: index === chosenIndex
        onClicked: chosen(index)
        padding: 10
        text: modelData.value
        Accessible.description: modelData.subtitle
        // The indicator sits at the end edge: the texts keep clear of it
        // (anchors are mirrored, so "right" is the visual left here).
        contentItem: Item {
            implicitHeight: texts.implicitHeight
            ColumnLayout {
                id: texts
                anchors.fill: parent
                anchors.rightMargin: option.indicator.width + 12
                spacing: 2
                Label {
                    Layout.fillWidth: true
                    text: option.modelData.value
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBodyLarge
                    font.weight: Font.DemiBold
                    color: Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    text: option.modelData.subtitle
                    horizontalAlignment: Text.AlignLeft
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontSmall
                    color: option.modelData.isPrimary ? Theme.primary : Theme.onSurfaceVariant
                }
            }
        }
        background: Rectangle {
            radius: 12
            color: option.checked ? Theme.withAlpha(Theme.primary, 0.08) : "transparent"
            border.color: option.checked ? Theme.primary : Theme.outlineVariant
        }
    }

    component SectionTitle: Label {
        Layout.fillWidth: true
        Layout.topMargin: 4
        font.pixelSize: Theme.fontBodyLarge
        font.weight: Font.Bold
        color: Theme.onSurface
    }

    contentItem: Flickable {
        id: scroller
        implicitHeight: column.implicitHeight
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 8

            Label {
                objectName: "choiceCustomerName"
                Layout.fillWidth: true
                text: dialog.choice ? dialog.choice.customerName : ""
                elide: Text.ElideRight
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.Bold
                color: Theme.primary
            }
            Label {
                Layout.fillWidth: true
                text: "اختار رقم التليفون والعنوان اللي هيتشحن عليه الطلب"
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBody
                color: Theme.onSurfaceVariant
            }

            SectionTitle {
                visible: phones.count > 0
                text: "رقم التليفون"
            }
            Repeater {
                id: phones
                model: dialog.choice ? dialog.choice.phoneOptions : []
                delegate: OptionRow {
                    objectName: "phoneOption" + index
                    chosenIndex: dialog.choice.phoneIndex
                    onChosen: (i) => dialog.choice.phoneIndex = i
                }
            }

            SectionTitle {
                visible: addresses.count > 0
                text: "عنوان الشحن"
            }
            Repeater {
                id: addresses
                model: dialog.choice ? dialog.choice.addressOptions : []
                delegate: OptionRow {
                    objectName: "addressOption" + index
                    chosenIndex: dialog.choice.addressIndex
                    onChosen: (i) => dialog.choice.addressIndex = i
                }
            }
        }
    }

    // Actions at the end edge, in reading order.
    footer: RowLayout {
        spacing: 4
        Item { Layout.fillWidth: true }
        Button {
            text: "إلغاء"
            flat: true
            Layout.bottomMargin: 8
            onClicked: dialog.reject()
        }
        Button {
            objectName: "chooseButton"
            text: "اختيار"
            flat: true
            Layout.bottomMargin: 8
            enabled: dialog.choice !== null && dialog.choice.canChoose
            onClicked: dialog.accept()
        }
        Item { Layout.preferredWidth: 12 }
    }
}
