import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Staff sign in with a PIN of the shop's length; its last digit starts the attempt.
Rectangle {
    id: root
    color: Theme.background
    readonly property bool narrow: width < 320
    readonly property bool low: height < 620

    PinLoginViewModel {
        id: vm
        auth: Bootstrap.auth
        // Keys typed while the PIN is checked are held for the sales screen a
        // cashier scans on at once; a refused PIN takes its digits back.
        onAttemptingChanged: if (attempting) ScanKeeper.hold()
        onFinished: (ok) => {
            if (ok) return
            for (const d of ScanKeeper.release()) vm.digit(d)
        }
    }

    // Typing on a hardware keyboard works as well as the pad, from the first
    // frame: the screen takes the keyboard focus when it is shown.
    focus: true
    Component.onCompleted: forceActiveFocus()
    Keys.onPressed: event => {
        if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) {
            vm.digit(String(event.key - Qt.Key_0)); event.accepted = true
        } else if (event.key === Qt.Key_Backspace) {
            vm.backspace(); event.accepted = true
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
            vm.confirm(); event.accepted = true
        }
    }

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, column.implicitHeight + 32)
        clip: true

        ColumnLayout {
            id: column
            width: Math.min(400, root.width - 2 * (root.narrow ? 16 : 32))
            x: (root.width - width) / 2
            y: Math.max(16, (root.height - implicitHeight) / 2)
            spacing: root.low ? 10 : 18

            AppWordmark { size: root.low ? 62 : 82; Layout.alignment: Qt.AlignHCenter }
            Label {
                Layout.fillWidth: true
                Layout.topMargin: root.low ? 4 : 12
                text: "أدخل الرمز السري"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontTitle
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            Row {
                objectName: "pinDots"
                Layout.alignment: Qt.AlignHCenter
                // Dimmed at once while the PIN is checked (the progress circle fades in).
                opacity: vm.attempting ? 0.45 : 1
                spacing: root.narrow ? 6 : 8
                Repeater {
                    model: vm.pinLength
                    delegate: Rectangle {
                        required property int index
                        readonly property bool filled: index < vm.digitCount
                        width: root.narrow ? 18 : 20
                        height: width
                        radius: width / 2
                        color: filled ? Theme.primary : "transparent"
                        border.width: 2
                        border.color: filled ? Theme.primary : Theme.outline
                    }
                }
            }
            // One slot of fixed height for the message and the progress circle,
            // so the keypad never moves when either appears.
            Item {
                objectName: "pinStatus"
                Layout.fillWidth: true
                Layout.preferredHeight: 44
                Label {
                    objectName: "pinError"
                    anchors.fill: parent
                    visible: vm.errorText !== "" && !vm.attempting
                    text: vm.errorText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.error
                    font.pixelSize: Theme.fontBody
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                Label {
                    objectName: "pinNotice"
                    anchors.fill: parent
                    visible: vm.noticeText !== "" && vm.errorText === "" && !vm.attempting
                    text: vm.noticeText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.onSurfaceVariant
                    font.pixelSize: Theme.fontBody
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: text
                }
                BusyIndicator {
                    objectName: "pinBusy"
                    anchors.centerIn: parent
                    width: 32
                    height: 32
                    visible: vm.attempting
                    running: vm.attempting
                }
            }
            ArabicNumpad {
                objectName: "pinPad"
                Layout.fillWidth: true
                Layout.preferredHeight: root.low ? 272 : 320
                // Taps during a check are kept for the next PIN; a lockout takes none.
                enabled: !vm.lockedOut
                opacity: enabled ? 1 : 0.4
                onDigitPressed: d => vm.digit(d)
                onBackspacePressed: vm.backspace()
                showConfirm: vm.canConfirm
                onConfirmPressed: vm.confirm()
            }
        }
    }
}
