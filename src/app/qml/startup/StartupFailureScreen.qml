import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Shown when the database could not be prepared; the error can be copied.
Rectangle {
    id: root
    property string errorText: ""
    color: Theme.surface

    Flickable {
        anchors.fill: parent
        contentHeight: Math.max(height, content.implicitHeight + 48)
        clip: true

        ColumnLayout {
            id: content
            width: Math.min(560, root.width - 48)
            anchors.centerIn: parent
            spacing: 16

            AppLogoMark { size: 88; Layout.alignment: Qt.AlignHCenter }
            Label {
                Layout.fillWidth: true
                text: "تعذر تشغيل تاليرا"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontHeadline
                font.weight: Font.Bold
                color: Theme.onSurface
                wrapMode: Text.WordWrap
            }
            Label {
                Layout.fillWidth: true
                text: "حدث خطأ أثناء تجهيز قاعدة البيانات. أعد فتح التطبيق، وإذا استمرت المشكلة راجع الدعم الفني."
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontSubtitle
                color: Theme.onSurfaceVariant
                wrapMode: Text.WordWrap
            }
            TextEdit {
                objectName: "errorText"
                Layout.fillWidth: true
                text: root.errorText
                Accessible.role: Accessible.StaticText
                Accessible.name: "تفاصيل الخطأ"
                Accessible.description: text
                readOnly: true
                selectByMouse: true
                selectByKeyboard: true
                wrapMode: TextEdit.Wrap
                horizontalAlignment: TextEdit.AlignHCenter
                font.family: Theme.fontFamily
                font.pixelSize: Theme.fontSmall
                color: Theme.error
                selectionColor: Theme.primaryContainer
                selectedTextColor: Theme.onSurface
            }
        }
    }
}
