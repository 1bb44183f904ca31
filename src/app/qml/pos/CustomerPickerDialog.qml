import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The sales screen's customer dialog (delivery customer for restaurants,
// member for gyms): find by phone, or type phone, address and name and save.
// The chosen customer goes on the run's cart; the dialog then closes. The
// fields scroll; the save button and the other actions stay in reach below.
AppDialog {
    id: dialog
    objectName: "customerPickerDialog"
    // The stored business type name; the shop's own by default.
    property string businessType: Bootstrap.businessTypeName
    readonly property alias vm: vm
    readonly property Item window: Overlay.overlay

    parent: Overlay.overlay
    title: vm.title
    width: Math.min(460, (window ? window.width : 460 + 32) - 32)
    height: Math.min(implicitHeight, (window ? window.height : implicitHeight + 32) - 32)
    padding: 20
    topPadding: 12

    CustomerPickerViewModel {
        id: vm
        cart: Bootstrap.cart
        businessType: dialog.businessType
        onFinished: (ok) => { if (ok) dialog.close() }
        onChoiceRequested: choiceDialog.open()
        // The phone field follows the search until it is typed in by hand.
        onPhoneChanged: {
            if (phoneField.text === vm.phone) return
            phoneField.text = vm.phone
            phoneField.field.cursorPosition = vm.phone.length
        }
    }

    // The keyboard to the result of that row; false when there is none.
    function focusResult(row) {
        if (vm.searching || row < 0 || row >= results.count) return false
        results.positionViewAtIndex(row, ListView.Contain)
        const item = results.itemAtIndex(row)
        if (!item) return false
        item.forceActiveFocus(Qt.TabFocusReason)
        return true
    }

    onAboutToShow: {
        vm.reset()
        search.text = ""
        phoneField.text = ""
        addressField.text = ""
        nameField.text = ""
        scroller.contentY = 0
        search.forceActiveFocus()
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
            spacing: 12

            SearchField {
                id: search
                objectName: "customerSearch"
                Layout.fillWidth: true
                showScanButton: false
                hintText: "بحث برقم التليفون"
                inputMethodHints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
                onChanged: (text) => vm.searchText = text
                onSubmitted: vm.searchNow()
                // Down goes into the results; Enter or Space there chooses one.
                Keys.onDownPressed: (event) => { event.accepted = dialog.focusResult(0) }
            }

            Rectangle {
                Layout.fillWidth: true
                // Room for the on-screen keyboard; else by the window's height.
                Layout.preferredHeight: Qt.inputMethod.visible ? 112 : (dialog.window && dialog.window.height < 900 ? 150 : 240)
                radius: 12
                color: Theme.surfaceContainerLow
                border.color: Theme.outlineVariant

                ListView {
                    id: results
                    objectName: "customerResults"
                    anchors.fill: parent
                    anchors.margins: 6
                    visible: !vm.searching && count > 0
                    model: vm.results
                    clip: true
                    spacing: 4
                    reuseItems: true
                    ScrollBar.vertical: ScrollBar {}
                    delegate: ItemDelegate {
                        id: row
                        required property int index
                        required property string name
                        required property string contact
                        required property string addressCount
                        width: ListView.view.width
                        height: 64
                        padding: 8
                        // A stop of Tab; Space (as any button), Enter choose it, Up and Down move.
                        focusPolicy: Qt.StrongFocus
                        onClicked: vm.select(index)
                        Keys.onReturnPressed: vm.select(index)
                        Keys.onEnterPressed: vm.select(index)
                        Keys.onDownPressed: dialog.focusResult(index + 1)
                        Keys.onUpPressed: { if (index === 0) search.forceActiveFocus(); else dialog.focusResult(index - 1) }
                        Accessible.name: row.contact !== "" ? row.name + "، " + row.contact : row.name
                        background: Rectangle {
                            radius: 10
                            color: row.pressed ? Theme.surfaceContainerHigh : (row.hovered || row.activeFocus ? Theme.surfaceContainer : "transparent")
                            border.width: row.activeFocus ? 2 : 0
                            border.color: Theme.primary
                        }
                        contentItem: RowLayout {
                            spacing: 10
                            Rectangle {
                                Layout.preferredWidth: 40
                                Layout.preferredHeight: 40
                                radius: 20
                                color: Theme.primaryContainer
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "delivery_dining"
                                    size: 22
                                    color: Theme.onPrimaryContainer
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Label {
                                    Layout.fillWidth: true
                                    text: row.name
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontBodyLarge
                                    font.weight: Font.DemiBold
                                    color: Theme.onSurface
                                }
                                Label {
                                    Layout.fillWidth: true
                                    visible: text !== ""
                                    text: row.contact
                                    horizontalAlignment: Text.AlignLeft
                                    elide: Text.ElideRight
                                    font.pixelSize: Theme.fontSmall
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            Label {
                                visible: row.addressCount !== ""
                                text: row.addressCount
                                font.pixelSize: Theme.fontSmall
                                font.weight: Font.DemiBold
                                color: Theme.primary
                            }
                            AppIcon {
                                visible: row.addressCount === ""
                                name: "chevron_left"
                                size: 22
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                }
                BusyIndicator {
                    anchors.centerIn: parent
                    visible: vm.searching
                    running: visible
                }
                Label {
                    objectName: "resultsEmpty"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    visible: !vm.searching && results.count === 0
                    text: vm.emptyText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBodyLarge
                    color: Theme.onSurfaceVariant
                }
            }

            Rectangle { Layout.fillWidth: true; Layout.preferredHeight: 1; color: Theme.outlineVariant }

            AppTextField {
                id: phoneField
                objectName: "phoneField"
                label: "رقم التليفون"
                inputMethodHints: Qt.ImhDialableCharactersOnly | Qt.ImhNoPredictiveText
                onEdited: (text) => vm.editPhone(text)
            }
            AppTextArea {
                id: addressField
                objectName: "addressField"
                visible: vm.showsAddress
                label: vm.addressLabel
                lines: 2
                // At the start edge whatever the first letter typed, as the other fields.
                area.horizontalAlignment: TextEdit.AlignLeft
                area.Accessible.name: vm.addressLabel
                onTextChanged: vm.address = text
            }
            AppTextField {
                id: nameField
                objectName: "nameField"
                label: "اسم العميل اختياري"
                onTextChanged: vm.name = text
            }
        }
    }

    // Below the scrolled fields, always in reach: why a save failed, the save
    // button, and the walk-in and cancel buttons sharing one row.
    footer: Pane {
        padding: 20
        topPadding: 8
        background: null
        contentItem: ColumnLayout {
            spacing: 4
            Label {
                objectName: "pickerError"
                Layout.fillWidth: true
                visible: text !== ""
                text: vm.errorText
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBody
                color: Theme.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            PrimaryButton {
                objectName: "saveCustomerButton"
                text: vm.saveText
                iconName: "check"
                busy: vm.saving
                enabled: !vm.saving
                onClicked: vm.save()
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 8
                Button {
                    objectName: "walkInButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "عميل عابر"
                    flat: true
                    onClicked: vm.clearCustomer()
                }
                Button {
                    objectName: "cancelCustomerButton"
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    text: "إلغاء"
                    flat: true
                    onClicked: dialog.close()
                }
            }
        }
    }

    ContactChoiceDialog {
        id: choiceDialog
        choice: vm.choice
        onAccepted: vm.confirmChoice()
    }
}
