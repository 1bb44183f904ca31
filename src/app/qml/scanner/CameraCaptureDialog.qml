import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtMultimedia
import Tallyra

// Takes one picture with the camera, over the whole window. The picture
// arrives as a file (pictureTaken) for the picture store, as a chosen file would.
Popup {
    id: page
    objectName: "cameraCaptureDialog"
    property string title: "تصوير"
    signal pictureTaken(url fileUrl)
    signal failed(string message)
    readonly property alias vm: vm

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    padding: 0
    closePolicy: Popup.CloseOnEscape

    CameraCaptureViewModel {
        id: vm
        onPictureTaken: (fileUrl) => {
            page.close()
            page.pictureTaken(fileUrl)
        }
        onFailed: (message) => problem.text = message
    }
    onOpened: {
        problem.text = ""
        vm.camera.setPreview(preview)
        vm.start()
    }
    onClosed: vm.close()

    background: Rectangle { color: "#000000" }

    contentItem: Item {
        VideoOutput {
            id: preview
            anchors.fill: parent
            visible: vm.problemText === ""
            fillMode: VideoOutput.PreserveAspectFit
        }
        Label {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            visible: vm.problemText !== ""
            text: vm.problemText
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: Theme.fontSubtitle
            color: "#FFFFFF"
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 64
            color: Qt.rgba(0, 0, 0, 0.45)
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 8
                anchors.rightMargin: 8
                ToolButton {
                    objectName: "captureCloseButton"
                    width: 48
                    height: 48
                    ToolTip.visible: hovered
                    ToolTip.text: "إغلاق"
                    Accessible.name: "إغلاق"
                    contentItem: AppIcon { name: "close"; color: "#FFFFFF" }
                    onClicked: page.close()
                }
                Label {
                    Layout.fillWidth: true
                    text: page.title
                    elide: Text.ElideRight
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.Bold
                    color: "#FFFFFF"
                }
            }
        }
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: bottomColumn.implicitHeight + 32
            color: Qt.rgba(0, 0, 0, 0.45)
            ColumnLayout {
                id: bottomColumn
                anchors.centerIn: parent
                width: Math.min(parent.width - 32, 420)
                spacing: 8
                Label {
                    id: problem
                    objectName: "captureProblem"
                    Layout.fillWidth: true
                    visible: text !== ""
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignHCenter
                    color: "#FFB4AB"
                }
                PrimaryButton {
                    objectName: "captureButton"
                    text: "التقاط الصورة"
                    iconName: "photo_camera"
                    busy: vm.capturing
                    enabled: vm.camera.active && !vm.capturing
                    onClicked: {
                        problem.text = ""
                        vm.capture()
                    }
                }
            }
        }
    }
}
