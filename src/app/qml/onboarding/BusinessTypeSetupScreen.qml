import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// First run: the kind of shop decides menus, starter data and defaults.
Rectangle {
    id: root
    color: Theme.background

    BusinessSetupViewModel {
        id: vm
        onFinished: (ok) => { if (ok) Bootstrap.invalidateBusinessSetup() }
    }

    // A hardware keyboard works from the start: arrows move the choice through
    // the cards (in reading order, right to left), Enter starts.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => {
        const step = vm.keyStep(event.key, typeGrid.columns)
        if (step !== 0) {
            vm.moveSelection(step)
            revealSelected()
            event.accepted = true
        } else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && vm.canStart) {
            vm.start()
            event.accepted = true
        }
    }

    // Scrolls the chosen card into view (narrow windows show only a few).
    function revealSelected() {
        const card = typeRepeater.itemAt(vm.selectedIndex)
        if (!card) return
        const top = card.mapToItem(column, 0, 0).y + column.y
        const bottom = top + card.height
        if (top < flick.contentY) flick.contentY = Math.max(0, top - 8)
        else if (bottom > flick.contentY + flick.height) flick.contentY = bottom - flick.height + 8
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            width: Math.min(760, root.width - 48)
            x: (root.width - width) / 2
            y: 24
            spacing: 14

            AppWordmark { size: 76; Layout.alignment: Qt.AlignHCenter }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: 8
                text: "اختر نوع النشاط"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Bold
                color: Theme.onSurface
            }
            Label {
                Layout.fillWidth: true
                text: "سيتم تجهيز القوائم والبيانات الأساسية بناء على اختيارك."
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBodyLarge
                color: Theme.onSurfaceVariant
            }
            GridLayout {
                id: typeGrid
                Layout.fillWidth: true
                columns: column.width >= 640 ? 2 : 1
                rowSpacing: 12
                columnSpacing: 12
                Repeater {
                    id: typeRepeater
                    model: vm.types
                    delegate: SelectableCard {
                        required property var modelData
                        required property int index
                        objectName: "type_" + modelData.name
                        Layout.fillWidth: true
                        Layout.preferredWidth: 100  // equal columns
                        iconName: modelData.icon
                        title: modelData.label
                        subtitle: modelData.subtitle
                        selected: vm.selectedIndex === index
                        enabled: !vm.running
                        onClicked: vm.select(index)
                    }
                }
            }
            Label {
                Layout.fillWidth: true
                visible: vm.errorText !== ""
                text: vm.errorText
                wrapMode: Text.WordWrap
                font.pixelSize: Theme.fontBody
                color: Theme.error
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
            PrimaryButton {
                objectName: "startButton"
                implicitHeight: 56
                text: vm.buttonText
                iconName: "check"
                enabled: vm.canStart
                busy: vm.running
                onClicked: vm.start()
            }
        }
    }
}
