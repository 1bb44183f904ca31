import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Tallyra

// The camera scanner, over the whole window: the camera's picture with the
// scanning frame, a close button, the torch and the camera switch where the
// device has them, and the manual entry. It gives at most one code
// (codeRead) and closes; closed without one it gives nothing.
Popup {
    id: page
    objectName: "barcodeScannerScreen"
    signal codeRead(string code)
    readonly property alias vm: vm
    // Made for one scan by whoever opened it: gone once closed.
    property bool destroyWhenClosed: false

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    BarcodeScannerViewModel {
        id: vm
        onCompleted: (code) => {
            page.close()
            page.codeRead(code)
        }
    }
    onOpened: {
        vm.camera.setPreview(preview)
        vm.start()
    }
    onClosed: {
        vm.close()
        if (manual.opened) manual.close()
        if (page.destroyWhenClosed) page.destroy()
    }
    function showManualEntry() {
        vm.openManualEntry()
        manual.begin()
    }

    background: Rectangle { color: "#000000" }

    contentItem: Item {
        id: stage
        readonly property rect frame: vm.frameRect(width, height)

        VideoOutput {
            id: preview
            anchors.fill: parent
            visible: vm.showsPreview
            fillMode: VideoOutput.PreserveAspectCrop
        }
        ScannerOverlay {
            objectName: "scannerOverlay"
            anchors.fill: parent
            visible: vm.showsPreview
            frame: stage.frame
            cornerRadius: vm.cornerRadius(stage.frame)
            bracketLength: vm.bracketLength(stage.frame)
            scanning: vm.camera.active && page.opened
        }

        // No camera, or it failed: said in place of the picture.
        ColumnLayout {
            objectName: "scannerProblem"
            visible: !vm.showsPreview
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            spacing: 12
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "no_photography"
                size: 56
                color: "#FFFFFF"
                opacity: 0.8
            }
            Label {
                objectName: "scannerProblemText"
                Layout.fillWidth: true
                text: vm.problemText
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontSubtitle
                color: "#FFFFFF"
            }
        }

        // Close, title, camera switch and torch.
        Rectangle {
            id: topBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 64
            color: Qt.rgba(0, 0, 0, 0.45)
            component BarButton: ToolButton {
                property string iconName
                property string tip
                width: 48
                height: 48
                ToolTip.visible: hovered && tip !== ""
                ToolTip.text: tip
                Accessible.name: tip
                contentItem: AppIcon { name: parent.iconName; color: "#FFFFFF"; opacity: parent.enabled ? 1 : 0.4 }
            }
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                spacing: 4
                BarButton {
                    objectName: "scannerCloseButton"
                    iconName: "close"
                    tip: "إغلاق"
                    onClicked: page.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: "مسح الباركود"
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: "#FFFFFF"
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                BarButton {
                    objectName: "scannerSwitchButton"
                    visible: vm.camera.canSwitch
                    iconName: "cameraswitch"
                    tip: "تبديل الكاميرا"
                    onClicked: vm.switchCamera()
                }
                BarButton {
                    objectName: "scannerTorchButton"
                    iconName: vm.camera.torchOn ? "flash_off" : "flash_on"
                    tip: vm.torchTip
                    enabled: vm.torchEnabled
                    onClicked: vm.toggleTorch()
                }
            }
        }

        // The hint and the manual entry.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: bottomColumn.implicitHeight + 32
            color: Qt.rgba(0, 0, 0, 0.45)
            ColumnLayout {
                id: bottomColumn
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 480)
                spacing: 12
                Label {
                    Layout.fillWidth: true
                    text: "وجّه الكود داخل الإطار. قارئ الباركود الخارجي يعمل من خانة البحث مباشرة."
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    font.pixelSize: Theme.fontBody
                    color: "#FFFFFF"
                }
                PrimaryButton {
                    objectName: "manualEntryButton"
                    text: "إدخال يدوي"
                    iconName: "keyboard"
                    onClicked: page.showManualEntry()
                }
            }
        }
    }

    ManualBarcodeDialog {
        id: manual
        onFinished: (code) => vm.finishManualEntry(code)
    }
}
