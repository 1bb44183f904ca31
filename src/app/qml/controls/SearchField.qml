import QtQuick
import QtQuick.Controls
import Tallyra

// Right-to-left search field: the search icon at the right, the clear and
// scan buttons at the left; the text stands at the start edge whatever its
// first letter. Every change is reported at once.
TextField {
    id: field
    property string hintText: ""
    // Screens that look up no barcodes hide the scan button.
    property bool showScanButton: true
    signal changed(string text)
    signal submitted(string text)
    signal scanRequested()

    placeholderText: hintText
    horizontalAlignment: TextInput.AlignLeft  // mirrored with the screen: the start edge
    Accessible.name: hintText
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontSubtitle
    // Paddings are not mirrored: the search icon's room at the right, the
    // clear and scan buttons' at the left, so no text runs under them.
    leftPadding: showScanButton ? 100 : 52
    rightPadding: 52
    topPadding: 14
    bottomPadding: 14
    implicitHeight: 52
    selectByMouse: true
    color: Theme.onSurface
    placeholderTextColor: Theme.hint

    onTextEdited: field.changed(text)
    onAccepted: field.submitted(text)

    background: Rectangle {
        radius: 12
        color: Theme.textFieldFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.primary : Theme.outlineVariant
    }

    // The buttons and the icon are placed as seen, not mirrored: the search
    // icon at the right where reading starts, clear and scan at the left.
    ToolButton {
        objectName: "clearButton"
        LayoutMirroring.enabled: false
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        visible: field.text.length > 0
        focusPolicy: Qt.NoFocus
        Accessible.name: "مسح البحث"
        contentItem: AppIcon { name: "close"; color: Theme.onSurfaceVariant }
        onClicked: {
            field.clear()
            field.changed("")
        }
    }
    ToolButton {
        objectName: "scanButton"
        LayoutMirroring.enabled: false
        visible: field.showScanButton
        anchors.left: parent.left
        anchors.leftMargin: 48
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        focusPolicy: Qt.NoFocus
        Accessible.name: "قراءة باركود"
        contentItem: AppIcon { name: "qr_code_scanner"; color: Theme.primary }
        onClicked: field.scanRequested()
    }
    AppIcon {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        color: Theme.onSurfaceVariant
        visible: field.text.length === 0
    }
}
