import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The signed-in user's cash session: open it with the drawer's opening
// balance, watch its figures, close it with the counted cash.
Rectangle {
    id: root
    color: Theme.background
    property alias closeDialog: closeDialog
    // Opened from the settings hub: a back button in the title bar.
    property bool showBack: false
    signal backRequested()

    // The opening form shows: its amount takes the keyboard, so a cashier
    // types the drawer's float and presses Enter.
    readonly property bool opening: !vm.hasOpenSession && !vm.loading && !vm.showingSummary
    onOpeningChanged: if (opening) openingField.field.forceActiveFocus()
    Component.onCompleted: if (opening) openingField.field.forceActiveFocus()

    CashSessionViewModel {
        id: vm
        auth: Bootstrap.auth
        // A new session starts from an empty opening form.
        onFinished: (ok) => { if (ok) openingField.text = "" }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "الوردية النقدية"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            BusyIndicator { anchors.centerIn: parent; running: vm.loading && !vm.hasOpenSession; visible: running }

            // The figures of the session just closed, until dismissed.
            Flickable {
                id: summaryPage
                anchors.fill: parent
                visible: vm.showingSummary && !vm.hasOpenSession
                // The keyboard lands on the way on: Enter or Space opens the next session's form.
                onVisibleChanged: if (visible) newSessionButton.forceActiveFocus()
                contentHeight: summary.implicitHeight + 48
                clip: true
                KeepFocusInSight { flickable: summaryPage }
                ColumnLayout {
                    id: summary
                    objectName: "closingSummary"
                    width: Math.min(460, root.width - 32)
                    x: (root.width - width) / 2
                    y: 24
                    spacing: 12
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 72; Layout.preferredHeight: 72; radius: 36
                        color: Theme.primaryContainer
                        AppIcon { anchors.centerIn: parent; name: "task_alt"; size: 36; color: Theme.onPrimaryContainer }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "تم إغلاق الوردية"
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Theme.fontHeadline; font.weight: Font.Bold; color: Theme.onSurface
                    }
                    SectionCard {
                        Repeater {
                            model: vm.summaryRows
                            delegate: RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                Label { Layout.fillWidth: true; text: modelData.label; color: Theme.onSurface }
                                Label { text: modelData.value; font.weight: Font.DemiBold; color: Theme.onSurface }
                            }
                        }
                    }
                    Label {
                        objectName: "summaryDifference"
                        Layout.fillWidth: true
                        visible: text !== ""
                        text: vm.summaryDifference
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Theme.fontTitle; font.weight: Font.Bold
                        color: vm.summaryShort ? Theme.error : Theme.onSurface
                    }
                    PrimaryButton {
                        id: newSessionButton
                        objectName: "newSessionButton"
                        text: "فتح وردية جديدة"
                        iconName: "lock_open"
                        onClicked: vm.dismissSummary()
                    }
                }
            }

            // Opening form.
            Flickable {
                id: openPage
                anchors.fill: parent
                visible: root.opening
                contentHeight: openForm.implicitHeight + 48
                clip: true
                KeepFocusInSight { flickable: openPage }
                ColumnLayout {
                    id: openForm
                    width: Math.min(460, root.width - 32)
                    x: (root.width - width) / 2
                    y: 24
                    spacing: 14
                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 72; Layout.preferredHeight: 72; radius: 36
                        color: Theme.primaryContainer
                        AppIcon { anchors.centerIn: parent; name: "lock_open"; size: 36; color: Theme.onPrimaryContainer }
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "فتح وردية جديدة"
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Theme.fontHeadline; font.weight: Font.Bold; color: Theme.onSurface
                    }
                    Label {
                        Layout.fillWidth: true
                        text: "الكاشير: " + vm.userName
                        horizontalAlignment: Text.AlignHCenter
                        font.pixelSize: Theme.fontBodyLarge; color: Theme.onSurfaceVariant
                    }
                    AmountField {
                        id: openingField
                        objectName: "openingField"
                        label: "الرصيد الافتتاحي" + ShopFormat.currencyNote
                        placeholderText: "0.00"
                        allowNegative: false
                        onAccepted: if (openButton.enabled) vm.openSession(text)
                    }
                    FieldError { text: vm.errorText; font.pixelSize: Theme.fontBody }
                    PrimaryButton {
                        id: openButton
                        objectName: "openButton"
                        text: "فتح الوردية"
                        iconName: "lock_open"
                        enabled: !vm.saving && openingField.acceptable
                        busy: vm.saving
                        onClicked: vm.openSession(openingField.text)
                    }

                    Label {
                        Layout.topMargin: 16
                        visible: vm.history.length > 0
                        text: "الورديات السابقة"
                        font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: Theme.onSurface
                    }
                    Repeater {
                        model: vm.history
                        delegate: Rectangle {
                            required property var modelData
                            Accessible.role: Accessible.ListItem
                            Accessible.name: modelData.title
                            Layout.fillWidth: true
                            implicitHeight: historyRow.implicitHeight + 20
                            radius: 12
                            color: Theme.surfaceContainerLow
                            border.color: Theme.outlineVariant
                            ColumnLayout {
                                id: historyRow
                                anchors.fill: parent
                                anchors.margins: 10
                                spacing: 2
                                Label { Layout.fillWidth: true; text: modelData.title; elide: Text.ElideRight; font.weight: Font.DemiBold; color: Theme.onSurface }
                                Label {
                                    Layout.fillWidth: true
                                    wrapMode: Text.WordWrap
                                    text: "المتوقع " + modelData.expected + " • المعدود " + modelData.counted
                                    font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant
                                }
                                Label {
                                    visible: modelData.difference !== ""
                                    text: modelData.difference
                                    font.pixelSize: Theme.fontSmall; font.weight: Font.DemiBold
                                    color: modelData.short ? Theme.error : Theme.onSurfaceVariant
                                }
                            }
                        }
                    }
                }
            }

            // Running session.
            Flickable {
                id: sessionPage
                anchors.fill: parent
                visible: vm.hasOpenSession
                contentHeight: sessionView.implicitHeight + 48
                clip: true
                ScrollBar.vertical: ScrollBar {}
                KeepFocusInSight { flickable: sessionPage }
                ColumnLayout {
                    id: sessionView
                    width: Math.min(920, root.width - 32)
                    x: (root.width - width) / 2
                    y: 16
                    spacing: 14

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
                            AppIcon { name: "point_of_sale"; size: 32; color: Theme.onPrimaryContainer }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                // Filling the width keeps the opening amount at the end edge.
                                Label { Layout.fillWidth: true; text: "وردية مفتوحة"; font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onPrimaryContainer }
                                Label { Layout.fillWidth: true; text: vm.headerLine; elide: Text.ElideRight; font.pixelSize: Theme.fontBody; color: Theme.onPrimaryContainer }
                            }
                            Label { objectName: "openingAmount"; text: vm.openingText; font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onPrimaryContainer }
                        }
                    }

                    GridLayout {
                        Layout.fillWidth: true
                        columns: root.width >= 680 ? 3 : 2
                        rowSpacing: 10
                        columnSpacing: 10
                        Repeater {
                            model: vm.stats
                            delegate: Rectangle {
                                required property var modelData
                                Layout.fillWidth: true
                                Layout.preferredWidth: 100
                                implicitHeight: 92
                                radius: 12
                                color: Theme.surfaceContainerLow
                                border.color: Theme.outlineVariant
                                ColumnLayout {
                                    anchors.fill: parent
                                    anchors.margins: 12
                                    spacing: 4
                                    RowLayout {
                                        spacing: 6
                                        AppIcon { name: modelData.icon; size: 18; color: Theme.primary }
                                        Label { text: modelData.label; font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant }
                                    }
                                    Label {
                                        objectName: "statValue"
                                        Layout.fillWidth: true
                                        text: modelData.value
                                        // Counts and money alike at the start edge (mirrored
                                        // right to left), whatever the text's own direction.
                                        horizontalAlignment: Text.AlignLeft
                                        elide: Text.ElideRight
                                        font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onSurface
                                    }
                                }
                            }
                        }
                    }

                    SectionCard {
                        title: "تفصيل طرق الدفع"
                        Label {
                            Layout.fillWidth: true
                            visible: vm.breakdown.length === 0
                            text: "لا توجد مبيعات مدفوعة في هذه الوردية بعد."
                            wrapMode: Text.WordWrap
                            color: Theme.onSurfaceVariant
                        }
                        Repeater {
                            model: vm.breakdown
                            delegate: RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                Label { Layout.fillWidth: true; text: modelData.label; color: Theme.onSurface }
                                Label { text: modelData.value; font.weight: Font.DemiBold; color: Theme.onSurface }
                            }
                        }
                    }

                    // What a cashier can count: the drawer's own cash.
                    SectionCard {
                        objectName: "drawerCard"
                        RowLayout {
                            Layout.fillWidth: true
                            AppIcon { name: "payments"; size: 20; color: Theme.primary }
                            Label { Layout.fillWidth: true; text: "النقدية المتوقعة في الدرج"; font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold; color: Theme.onSurface }
                            Label { objectName: "expectedCash"; text: vm.expectedCashText; font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onSurface }
                        }
                        Repeater {
                            model: vm.drawerRows
                            delegate: RowLayout {
                                required property var modelData
                                Layout.fillWidth: true
                                Label { Layout.fillWidth: true; text: modelData.label; color: Theme.onSurfaceVariant }
                                Label { text: modelData.value; color: Theme.onSurface }
                            }
                        }
                    }

                    FieldError { text: vm.errorText; font.pixelSize: Theme.fontBody }
                    PrimaryButton {
                        objectName: "closeSessionButton"
                        text: "إغلاق الوردية"
                        iconName: "lock"
                        fill: Theme.danger
                        ink: Theme.onDanger
                        enabled: !vm.saving
                        onClicked: { vm.refresh(); closeDialog.open() }
                    }
                }
            }
        }
    }

    AppDialog {
        id: closeDialog
        objectName: "closeDialog"
        title: "إغلاق الوردية"
        preferredWidth: 420
        // The count takes the keyboard: type it and press Enter.
        onOpened: {
            countedField.text = ""
            notesField.text = ""
            closeForm.scrollToTop()
            countedField.field.forceActiveFocus()
        }
        contentItem: DialogForm {
            id: closeForm
            acceptText: "إغلاق"
            acceptIcon: "lock"
            acceptName: "confirmCloseButton"
            acceptEnabled: countedField.acceptable
            destructive: true
            onCancelClicked: closeDialog.close()
            onAcceptClicked: {
                vm.closeSession(countedField.text, notesField.text)
                closeDialog.close()
            }
            Label {
                Layout.fillWidth: true
                text: "الرصيد المتوقع: " + vm.expectedText
                font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold; color: Theme.onSurface
            }
            Label {
                Layout.fillWidth: true
                text: "النقدية المتوقعة في الدرج: " + vm.expectedCashText
                font.pixelSize: Theme.fontSubtitle; font.weight: Font.DemiBold; color: Theme.onSurface
            }
            AmountField {
                id: countedField
                objectName: "countedField"
                label: "الرصيد الفعلي في الدرج" + ShopFormat.currencyNote
                placeholderText: "0.00"
                allowNegative: false
                onAccepted: if (closeForm.acceptEnabled && vm.countWritten(text)) closeForm.acceptClicked()
            }
            Label {
                objectName: "countDifference"
                Layout.fillWidth: true
                visible: text !== ""
                text: vm.differenceFor(countedField.text)
                font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold
                color: vm.countIsShort(countedField.text) ? Theme.error : Theme.onSurfaceVariant
            }
            AppTextArea {
                id: notesField
                objectName: "closingNotesField"
                label: "ملاحظات التقفيل"
                placeholderText: "اختياري"
                lines: 2
            }
        }
    }
}
