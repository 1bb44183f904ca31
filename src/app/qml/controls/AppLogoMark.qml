import QtQuick

// The product's logo image in a square of the given size.
Item {
    property real size: 96
    implicitWidth: size
    implicitHeight: size
    width: size
    height: size

    Image {
        anchors.fill: parent
        source: "qrc:/assets/images/tallyra_logo.png"
        sourceSize: Qt.size(parent.size * 2, parent.size * 2)
        fillMode: Image.PreserveAspectFit
        smooth: true
        mipmap: true
    }
}
