import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The inside of a dialog (its contentItem): the fields in a column that
// scrolls when the window is too short for them, the reason the form was
// refused, and the dialog's buttons, which stay in reach below the fields.
// The scroll bar gets a strip of its own at the end edge and never covers
// the fields, and a field that takes the keyboard is scrolled into sight.
//   contentItem: DialogForm {
//       errorText: vm.errorText
//       acceptText: "حفظ"
//       onCancelClicked: dialog.close()
//       onAcceptClicked: vm.save()
//       AppTextField { label: "الاسم" }
//   }
ColumnLayout {
    id: form
    default property alias fields: column.data
    property alias fieldSpacing: column.spacing
    property string errorText: ""
    property alias errorName: error.objectName
    readonly property alias scroller: scroller
    readonly property alias buttons: buttons
    property alias cancelText: buttons.cancelText
    property alias showCancel: buttons.showCancel
    property alias acceptText: buttons.acceptText
    property alias acceptIcon: buttons.acceptIcon
    property alias acceptName: buttons.acceptName
    property alias showAccept: buttons.showAccept
    property alias acceptEnabled: buttons.acceptEnabled
    property alias busy: buttons.busy
    property alias destructive: buttons.destructive
    signal cancelClicked()
    signal acceptClicked()

    // Back to the first field (a dialog opened again).
    function scrollToTop() { flick.contentY = 0 }

    spacing: 12

    ScrollView {
        id: scroller
        objectName: "dialogScroller"
        readonly property bool overflows: flick.contentHeight > flick.height + 1
        readonly property real barRoom: overflows ? ScrollBar.vertical.width + 4 : 0
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.preferredHeight: column.implicitHeight
        Layout.minimumHeight: Math.min(column.implicitHeight, 96)
        contentWidth: availableWidth
        clip: true
        // The bar's strip at the end edge (left, in the Arabic layout), so the
        // bar never covers the fields' edge.
        leftPadding: mirrored ? barRoom : 0
        rightPadding: mirrored ? 0 : barRoom
        ScrollBar.horizontal.policy: ScrollBar.AlwaysOff
        // A thin bar, always shown while the fields do not fit: it says there is more.
        ScrollBar.vertical.policy: overflows ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
        ScrollBar.vertical.interactive: false

        Flickable {
            id: flick
            contentWidth: width
            contentHeight: column.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ColumnLayout {
                id: column
                width: flick.width
                spacing: 12
            }
            KeepFocusInSight { flickable: flick }
        }
    }

    FieldError {
        id: error
        objectName: "dialogError"
        text: form.errorText
    }

    DialogButtons {
        id: buttons
        onCancelClicked: form.cancelClicked()
        onAcceptClicked: form.acceptClicked()
    }
}
