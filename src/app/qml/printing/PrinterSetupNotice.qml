import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// What the printing settings left out at the last print (no receipt printer,
// kitchen lines without a printer), in sight until dismissed; whoever may
// open the printing settings gets a way there.
Rectangle {
    id: notice
    objectName: "printerSetupNotice"
    readonly property string text: Bootstrap.printProgress.setupNotice
    readonly property bool canSetUp: Bootstrap.router !== null && Bootstrap.router.canAccess("/printing-settings")

    visible: text !== ""
    implicitHeight: visible ? content.implicitHeight + 16 : 0
    radius: 12
    color: Theme.warning
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    RowLayout {
        id: content
        anchors.fill: parent
        anchors.margins: 8
        anchors.leftMargin: 12
        spacing: 6
        AppIcon { name: "print_disabled"; size: 22; color: "#10131A" }
        Label {
            objectName: "printerSetupText"
            Layout.fillWidth: true
            text: notice.text
            wrapMode: Text.WordWrap
            font.pixelSize: Theme.fontBody
            font.weight: Font.DemiBold
            // Dark text on the orange fill, as the message bar's warnings.
            color: "#10131A"
        }
        Button {
            objectName: "openPrintingSettingsButton"
            visible: notice.canSetUp
            flat: true
            text: "إعدادات الطباعة"
            font.pixelSize: Theme.fontBody
            font.weight: Font.Bold
            Accessible.name: "فتح إعدادات الطباعة"
            contentItem: Label {
                text: parent.text
                font: parent.font
                color: "#10131A"
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
            }
            onClicked: {
                Bootstrap.printProgress.dismissSetupNotice()
                Bootstrap.router.go("/printing-settings")
            }
        }
        ToolButton {
            objectName: "dismissPrinterNotice"
            Layout.preferredWidth: 40
            Layout.preferredHeight: 40
            text: "إخفاء التنبيه"
            Accessible.name: text
            contentItem: AppIcon { name: "close"; size: 20; color: "#10131A" }
            onClicked: Bootstrap.printProgress.dismissSetupNotice()
        }
    }
}
