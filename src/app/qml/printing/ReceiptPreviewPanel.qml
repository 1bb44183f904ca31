import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The receipt as it prints: the page image the receipt layout paints for a
// sample sale with the settings being edited, at a steady size on screen
// (1.3 pixels for a printed point), never wider than the room it has.
ColumnLayout {
    id: panel
    required property var vm
    // Whether the page scrolls inside the panel (beside the form) or takes its full height.
    property bool scrolls: false
    readonly property real pixelsPerPoint: 1.3
    readonly property real pageWidth: Math.min(width, vm.previewPageSize.width * pixelsPerPoint)
    readonly property alias image: preview

    spacing: 8

    Label {
        Layout.fillWidth: true
        text: "معاينة الفاتورة"
        font.pixelSize: Theme.fontSubtitle
        font.weight: Font.Bold
        color: Theme.onSurface
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Label {
        Layout.fillWidth: true
        text: "كما تُطبع على ورق " + vm.paperChoices.filter(c => c.code === vm.defaultPaperSize).map(c => c.label)[0]
              + "، لعملية بيع تجريبية"
        wrapMode: Text.WordWrap
        font.pixelSize: Theme.fontSmall
        color: Theme.onSurfaceVariant
    }
    FieldError { objectName: "previewError"; text: vm.previewError }

    Flickable {
        id: scroller
        Layout.fillWidth: true
        Layout.fillHeight: panel.scrolls
        Layout.preferredHeight: panel.scrolls ? -1 : contentHeight
        contentWidth: width
        contentHeight: page.height + 16
        interactive: panel.scrolls && contentHeight > height
        clip: panel.scrolls
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: scroller.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        // The paper: white in both looks, as it prints.
        Rectangle {
            id: page
            x: (scroller.width - width) / 2
            y: 4
            width: panel.pageWidth
            height: preview.aspectRatio > 0 ? width / preview.aspectRatio : 0
            color: "white"
            border.color: Theme.outlineVariant
            radius: 4
            ReceiptPreviewImage {
                id: preview
                objectName: "receiptPreviewImage"
                anchors.fill: parent
                image: panel.vm.previewImage
                Accessible.role: Accessible.Graphic
                Accessible.name: "معاينة الفاتورة"
            }
        }
    }
}
