import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The buttons at the foot of every dialog: Cancel, flat, at the start edge;
// the dialog's action, filled, at the end edge (in the danger colour when it
// cannot be undone). Either can be left out.
RowLayout {
    id: buttons
    property string cancelText: "إلغاء"
    property bool showCancel: true
    property string acceptText: "حفظ"
    property string acceptIcon: ""
    property string acceptName: "acceptButton"
    property bool showAccept: true
    property bool acceptEnabled: true
    property bool busy: false
    property bool destructive: false
    readonly property alias cancelButton: cancel
    readonly property alias acceptButton: accept
    signal cancelClicked()
    signal acceptClicked()

    Layout.fillWidth: true
    spacing: 10

    Button {
        id: cancel
        objectName: "cancelButton"
        visible: buttons.showCancel
        implicitHeight: 48
        Layout.minimumWidth: 88
        flat: true
        text: buttons.cancelText
        font.pixelSize: Theme.fontBodyLarge
        Accessible.name: text
        Keys.onPressed: event => FocusMarkRules.pressOnEnter(cancel, event)
        onClicked: buttons.cancelClicked()
    }
    Item { Layout.fillWidth: true }
    PrimaryButton {
        id: accept
        objectName: buttons.acceptName
        visible: buttons.showAccept
        Layout.fillWidth: false
        Layout.minimumWidth: 112
        leftPadding: 20
        rightPadding: 20
        text: buttons.acceptText
        iconName: buttons.acceptIcon
        busy: buttons.busy
        enabled: buttons.acceptEnabled && !buttons.busy
        fill: buttons.destructive ? Theme.danger : Theme.primary
        ink: buttons.destructive ? Theme.onDanger : Theme.onPrimary
        Accessible.name: text
        onClicked: buttons.acceptClicked()
    }
}
