import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material
import Tallyra

// One customer: contacts, balance with the payment that pays it down, notes
// and the newest invoices.
Rectangle {
    id: root
    color: Theme.background
    property alias customerId: vm.customerId
    property alias vm: vm
    property alias paymentDialog: paymentDialog
    signal backRequested()
    signal editRequested(var customerId)
    signal message(string text)
    function reload() { vm.reload() }
    // Phone-sized windows stack what sits side by side on wider ones.
    readonly property bool narrow: width < 560

    CustomerDetailsViewModel {
        id: vm
        auth: Bootstrap.auth
        onFinished: (ok, text) => { if (!ok) return
            paymentDialog.close()
            root.message(text)
        }
    }

    // One phone or address with its caption under it. Phones are
    // left-to-right runs: every line starts at the start edge (mirrored).
    component ContactLine: Column {
        id: contact
        property string value: ""
        property string caption: ""
        Layout.fillWidth: true
        Label {
            width: contact.width
            text: contact.value
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBodyLarge
            color: Theme.onSurface
        }
        Label {
            width: contact.width
            visible: contact.caption !== ""
            text: contact.caption
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: Theme.fontSmall
            color: Theme.onSurfaceVariant
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "تفاصيل العميل"
            showBack: true
            onBackRequested: root.backRequested()
            AppBarButton {
                objectName: "editButton"
                visible: vm.found
                iconName: "edit"
                text: "تعديل بيانات العميل"
                // The floating button below says the same in words.
                showLabel: false
                onClicked: root.editRequested(vm.customerId)
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator { anchors.centerIn: parent; running: vm.loading; visible: running }
            Label {
                objectName: "notFound"
                anchors.centerIn: parent
                visible: !vm.loading && !vm.found
                text: vm.errorText
                color: Theme.onSurfaceVariant
                font.pixelSize: Theme.fontSubtitle
            }

            Flickable {
                anchors.fill: parent
                visible: vm.found
                contentHeight: details.implicitHeight + 110
                clip: true
                ScrollBar.vertical: ScrollBar {}

                ColumnLayout {
                    id: details
                    width: Math.min(820, root.width - 32)
                    x: (root.width - width) / 2
                    y: 16
                    spacing: 12

                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: header.implicitHeight + 32
                        radius: 16
                        color: Theme.primaryContainer
                        RowLayout {
                            id: header
                            anchors.fill: parent
                            anchors.margins: 16
                            spacing: 14
                            Rectangle {
                                Layout.preferredWidth: 56
                                Layout.preferredHeight: 56
                                radius: 28
                                color: Theme.primary
                                Label {
                                    anchors.centerIn: parent
                                    text: vm.initial
                                    font.pixelSize: Theme.fontHeadline
                                    font.weight: Font.Bold
                                    color: Theme.onPrimary
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    objectName: "customerName"
                                    Layout.fillWidth: true
                                    text: vm.name
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontTitle
                                    font.weight: Font.Bold
                                    color: Theme.onPrimaryContainer
                                }
                                Label {
                                    visible: vm.hasBalance && root.narrow
                                    text: vm.balanceText
                                    font.pixelSize: Theme.fontSubtitle
                                    font.weight: Font.Bold
                                    color: Theme.success
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: vm.contactLine
                                    horizontalAlignment: Text.AlignLeft
                                    wrapMode: Text.WordWrap
                                    maximumLineCount: 2
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.onPrimaryContainer
                                }
                            }
                            Label {
                                visible: vm.hasBalance && !root.narrow
                                text: vm.balanceText
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                color: Theme.success
                            }
                        }
                    }

                    Rectangle {
                        objectName: "creditPanel"
                        Layout.fillWidth: true
                        visible: vm.hasBalance
                        implicitHeight: credit.implicitHeight + 28
                        radius: 12
                        color: Theme.surfaceContainerLow
                        border.color: Theme.warning
                        border.width: 1.5
                        GridLayout {
                            id: credit
                            anchors.fill: parent
                            anchors.margins: 14
                            columns: root.narrow ? 2 : 3
                            columnSpacing: 12
                            rowSpacing: 10
                            AppIcon { name: "account_balance_wallet"; size: 28; color: Theme.warning }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label { text: "حساب آجل مفتوح"; font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: Theme.onSurface }
                                Label {
                                    Layout.fillWidth: true
                                    text: "المتبقي على العميل: " + vm.balanceText
                                    wrapMode: Text.WordWrap
                                    font.pixelSize: Theme.fontBody
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            PrimaryButton {
                                objectName: "payButton"
                                Layout.columnSpan: root.narrow ? 2 : 1
                                Layout.fillWidth: root.narrow
                                Layout.preferredWidth: 120
                                text: "تسديد"
                                iconName: "payments"
                                onClicked: paymentDialog.open()
                            }
                        }
                    }

                    SectionCard {
                        title: "أرقام التليفون"
                        Label {
                            visible: vm.phones.length === 0
                            text: "لا توجد أرقام مسجلة"
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            model: vm.phones
                            delegate: ContactLine {
                                required property var modelData
                                value: modelData.value
                                caption: modelData.caption
                            }
                        }
                    }

                    SectionCard {
                        title: "العناوين"
                        Label {
                            visible: vm.addresses.length === 0
                            text: "لا توجد عناوين مسجلة"
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            model: vm.addresses
                            delegate: ContactLine {
                                required property var modelData
                                value: modelData.value
                                caption: modelData.caption
                            }
                        }
                    }

                    SectionCard {
                        title: "ملاحظات"
                        visible: vm.notes !== ""
                        Label {
                            Layout.fillWidth: true
                            text: vm.notes
                            wrapMode: Text.WordWrap
                            font.pixelSize: Theme.fontBodyLarge
                            color: Theme.onSurface
                        }
                    }

                    SectionCard {
                        title: "فواتير العميل"
                        Label {
                            visible: vm.invoices.length === 0
                            text: "لا توجد فواتير لهذا العميل"
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            model: vm.invoices
                            delegate: RowLayout {
                                required property var modelData
                                Accessible.role: Accessible.ListItem
                                Accessible.name: modelData.number
                                Accessible.description: modelData.date + " · " + modelData.total
                                Layout.fillWidth: true
                                spacing: 10
                                AppIcon { name: "receipt_long"; size: 20; color: Theme.primary }
                                ColumnLayout {
                                    Layout.fillWidth: true
                                    spacing: 0
                                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; text: modelData.number; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onSurface }
                                    Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; text: modelData.date; font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant }
                                }
                                Label { text: modelData.total; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onSurface }
                            }
                        }
                    }
                }
            }

            // Floating action at the bottom end corner.
            RoundButton {
                id: editFab
                objectName: "editFab"
                visible: vm.found
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 20
                height: 56
                radius: 16
                padding: 16
                text: "تعديل/إضافة بيانات"
                Accessible.name: text
                Material.background: Theme.primaryContainer
                contentItem: RowLayout {
                    spacing: 8
                    AppIcon { name: "edit"; color: Theme.onPrimaryContainer }
                    Label { text: editFab.text; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onPrimaryContainer }
                }
                onClicked: root.editRequested(vm.customerId)
            }
        }
    }

    AppDialog {
        id: paymentDialog
        objectName: "paymentDialog"
        title: "تسديد دفعة"
        preferredWidth: 420
        onOpened: {
            amountField.text = ""
            amountField.field.forceActiveFocus()
        }
        contentItem: DialogForm {
            id: paymentForm
            errorText: vm.found ? vm.errorText : ""
            acceptText: "تسجيل الدفعة"
            acceptName: "confirmPayment"
            acceptEnabled: vm.acceptablePayment(amountField.text)
            busy: vm.saving
            onCancelClicked: paymentDialog.close()
            onAcceptClicked: vm.recordPayment(amountField.text)
            Label {
                Layout.fillWidth: true
                text: "المتبقي: " + vm.balanceText
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            AmountField {
                id: amountField
                objectName: "paymentAmount"
                label: "قيمة الدفعة" + ShopFormat.currencyNote
                allowNegative: false
                onAccepted: if (paymentForm.buttons.acceptButton.enabled) vm.recordPayment(text)
            }
        }
    }
}
