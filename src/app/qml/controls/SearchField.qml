import QtQuick
import QtQuick.Controls
import Tallyra

// Right-to-left search field: scan button at the start edge, search icon or
// clear button at the end edge. Every change is reported at once.
TextField {
    id: field
    property string hintText: ""
    // Screens that look up no barcodes hide the scan button.
    property bool showScanButton: true
    signal changed(string text)
    signal submitted(string text)
    signal scanRequested()

    placeholderText: hintText
    font.family: Theme.fontFamily
    font.pixelSize: Theme.fontSubtitle
    leftPadding: showScanButton ? 52 : 16
    rightPadding: 52
    topPadding: 14
    bottomPadding: 14
    implicitHeight: 52
    selectByMouse: true
    color: Theme.onSurface
    placeholderTextColor: Theme.hint

    Accessible.name: hintText
    onTextEdited: field.changed(text)
    onAccepted: field.submitted(text)

    background: Rectangle {
        radius: 12
        color: Theme.textFieldFill
        border.width: field.activeFocus ? 2 : 1
        border.color: field.activeFocus ? Theme.primary : Theme.outlineVariant
    }

    // Anchors are mirrored in the right-to-left tree: "left" is the start edge.
    // Start edge: scan.
    ToolButton {
        objectName: "scanButton"
        visible: field.showScanButton
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        width: 44; height: 44
        focusPolicy: Qt.NoFocus
        Accessible.name: "قراءة باركود"
        contentItem: AppIcon { name: "qr_code_scanner"; color: Theme.primary }
        onClicked: field.scanRequested()
    }
    // End edge: search icon while empty, clear button otherwise.
    AppIcon {
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        color: Theme.onSurfaceVariant
        visible: field.text.length === 0
    }
    ToolButton {
        objectName: "clearButton"
        anchors.right: parent.right
        anchors.rightMargin: 4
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
}
