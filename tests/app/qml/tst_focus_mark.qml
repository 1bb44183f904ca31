import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The one focus mark: it follows the keyboard from control to control, keeps
// off text fields and controls clicked with the mouse, moves with what
// scrolls, and sits over open dialogs without taking a click.
Item {
    id: root
    width: 640
    height: 720
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true
    // Enter that no control took: the screen's own.
    property int screenEnters: 0
    Keys.onReturnPressed: screenEnters += 1

    Column {
        id: column
        x: 20
        y: 20
        width: 300
        spacing: 12
        PrimaryButton {
            id: first
            objectName: "first"
            width: 300
            text: "الأول"
            property int clicks: 0
            onClicked: clicks += 1
        }
        AppTextField { id: field; width: 300; label: "الاسم" }
        PrimaryButton {
            id: second
            objectName: "second"
            width: 300
            text: "الثاني"
            property int clicks: 0
            onClicked: clicks += 1
        }
    }

    // A short list: its last button starts below the fold.
    Flickable {
        id: list
        x: 340
        y: 20
        width: 280
        height: 200
        clip: true
        contentHeight: listColumn.height
        Column {
            id: listColumn
            width: parent.width
            padding: 10
            spacing: 8
            Repeater {
                model: 6
                delegate: PrimaryButton {
                    required property int index
                    objectName: "row" + index
                    width: 260
                    text: "صف " + index
                }
            }
        }
        KeepFocusInSight { flickable: list }
    }

    AppDialog {
        id: dialog
        title: "نافذة"
        contentItem: DialogForm {
            acceptName: "dialogAccept"
            AppTextField { id: dialogField; label: "ملاحظة" }
        }
    }

    // The shared controls a keyboard must reach, each with what it does.
    Column {
        id: shared
        x: 20
        y: 300
        width: 300
        SelectableCard {
            id: card
            width: 300
            title: "بقالة"
            property int clicks: 0
            onClicked: clicks += 1
        }
        LabeledSwitch { id: toggleRow; width: 300; title: "طباعة تلقائية" }
        AppBar {
            id: bar
            width: 300
            showBack: true
            property int clicks: 0
            onBackRequested: clicks += 1
            AppBarButton {
                id: barAction
                iconName: "add"
                text: "إضافة"
                property int clicks: 0
                onClicked: clicks += 1
            }
        }
        // A screen's own Enter on a shared button (the checkout's pay button).
        PrimaryButton {
            id: ownEnter
            width: 300
            text: "دفع"
            property int enters: 0
            property int clicks: 0
            Keys.onReturnPressed: enters += 1
            onClicked: clicks += 1
        }
        DialogButtons {
            id: buttons
            width: 300
            property int clicks: 0
            onCancelClicked: clicks += 1
        }
    }

    FocusMark { id: mark }

    TestCase {
        name: "FocusMark"
        when: windowShown

        readonly property Item ring: mark.ring

        // Where the ring must sit around `control`: its visible shape, grown by the outset.
        function expectedRing(control) {
            const shape = control.background && control.background.visible ? control.background : control
            const topLeft = shape.mapToItem(mark.drawing, 0, 0)
            const o = mark.tracker.outset
            return Qt.rect(topLeft.x - o, topLeft.y - o, shape.width + 2 * o, shape.height + 2 * o)
        }
        function ringAround(control) {
            const want = expectedRing(control)
            return ring.visible && mark.tracker.markedItem === control
                    && Math.abs(ring.x - want.x) < 0.5 && Math.abs(ring.y - want.y) < 0.5
                    && Math.abs(ring.width - want.width) < 0.5 && Math.abs(ring.height - want.height) < 0.5
        }

        function init() {
            mouseClick(field.field)
            tryVerify(() => field.field.activeFocus)
        }

        function test_tab_moves_the_mark_and_a_field_shows_none() {
            verify(!ring.visible, "a text field draws its own outline")
            keyClick(Qt.Key_Tab)
            verify(second.activeFocus)
            tryVerify(() => ringAround(second), 2000, "the mark goes round the button Tab reached")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(field.field.activeFocus)
            tryVerify(() => !ring.visible, 2000, "back in the field: no mark")
            keyClick(Qt.Key_Backtab, Qt.ShiftModifier)
            verify(first.activeFocus)
            tryVerify(() => ringAround(first), 2000, "Shift+Tab: the mark follows")
        }

        function test_a_click_shows_no_mark_and_the_mark_takes_no_click() {
            keyClick(Qt.Key_Tab)
            tryVerify(() => ringAround(second))
            // With the mark shown over the window, a click still reaches the button.
            const secondClicks = second.clicks
            mouseClick(second)
            compare(second.clicks, secondClicks + 1)
            const firstClicks = first.clicks
            mouseClick(first)
            compare(first.clicks, firstClicks + 1)
            verify(first.activeFocus)
            compare(first.focusReason, Qt.MouseFocusReason)
            tryVerify(() => !ring.visible, 2000, "focus by the mouse: no mark")
            compare(mark.tracker.markedItem, null)
            verify(!mark.drawing.activeFocus && !mark.drawing.enabled, "the mark never holds the keyboard")
        }

        function test_the_mark_moves_with_what_scrolls() {
            const last = Support.findChild(list, "row5")
            last.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => list.contentY > 0, 2000, "the list scrolls the focused button into sight")
            tryVerify(() => ringAround(last), 2000)
            // Half in sight: the ring goes round the part that shows and stops at the list's edge.
            list.contentY = last.y + last.height / 2 - list.height
            const listBottom = list.mapToItem(mark.drawing, 0, list.height).y
            tryVerify(() => ring.visible && Math.abs(ring.y + ring.height - listBottom) < 0.5, 2000)
            compare(Math.round(ring.y), Math.round(expectedRing(last).y))
            list.contentY = 0
            tryVerify(() => !ring.visible, 2000, "scrolled out of sight: no mark")
            list.contentY = list.contentHeight - list.height
            tryVerify(() => ringAround(last), 2000, "scrolled back: the ring is round it again")
        }

        function test_the_mark_sits_over_an_open_dialog() {
            dialog.open()
            tryVerify(() => dialog.opened)
            dialogField.field.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            const cancel = Support.findChild(dialog, "cancelButton")
            tryVerify(() => cancel.activeFocus, 2000, "Tab reaches the dialog's buttons")
            tryVerify(() => ringAround(cancel), 2000)
            // Drawn in the overlay that holds the dialog, above it.
            const popupItem = dialog.contentItem.parent
            compare(mark.drawing.parent, popupItem.parent)
            verify(mark.drawing.z > popupItem.z)
            dialog.close()
            tryVerify(() => !dialog.visible)
            tryVerify(() => !ring.visible || mark.tracker.markedItem !== cancel, 2000,
                      "no mark left where the dialog was")
        }

        // Every shared control a cashier may act on is a Tab stop that says
        // what it is and answers Space and Enter.
        function test_shared_controls_answer_the_keyboard_data() {
            return [
                { tag: "selectable card", control: card, count: () => card.clicks },
                { tag: "switch row", control: toggleRow, count: () => toggleRow.switchedOn ? 1 : 0 },
                { tag: "app bar action", control: barAction, count: () => barAction.clicks },
                { tag: "app bar back", control: Support.findChild(bar, "backButton"), count: () => bar.clicks },
                { tag: "dialog cancel", control: buttons.cancelButton, count: () => buttons.clicks },
                { tag: "primary button", control: first, count: () => first.clicks },
            ]
        }
        function test_shared_controls_answer_the_keyboard(data) {
            const control = data.control
            verify(control.activeFocusOnTab, "reachable by Tab")
            verify(control.Accessible.name !== "", "has a name")
            control.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => ringAround(control), 2000, "shows the mark")
            const before = data.count()
            keyClick(Qt.Key_Space)
            verify(data.count() !== before, "Space acts")
            const afterSpace = data.count()
            keyClick(Qt.Key_Return)
            verify(data.count() !== afterSpace, "Enter acts")
            const afterReturn = data.count()
            keyClick(Qt.Key_Enter)
            verify(data.count() !== afterReturn, "the keypad's Enter acts")
        }

        // A scanner's Enter after a click goes on to the screen, never presses
        // the button clicked last; Enter on the chosen card goes on too.
        function test_enter_goes_on_past_a_clicked_button_and_the_chosen_card() {
            const clicks = first.clicks
            mouseClick(first)
            compare(first.clicks, clicks + 1)
            const enters = root.screenEnters
            keyClick(Qt.Key_Return)
            compare(first.clicks, clicks + 1, "Enter presses no button the mouse clicked")
            compare(root.screenEnters, enters + 1, "the screen gets it")

            card.selected = true
            card.forceActiveFocus(Qt.TabFocusReason)
            const chosen = card.clicks
            keyClick(Qt.Key_Return)
            compare(card.clicks, chosen, "the chosen card is not chosen again")
            compare(root.screenEnters, enters + 2, "the screen gets it")
            card.selected = false
        }

        // A button given an Enter of its own does that alone: never pressed twice.
        function test_a_buttons_own_enter_replaces_the_press() {
            ownEnter.forceActiveFocus(Qt.TabFocusReason)
            tryVerify(() => ringAround(ownEnter))
            keyClick(Qt.Key_Return)
            compare(ownEnter.enters, 1)
            compare(ownEnter.clicks, 0)
        }

        function cleanup() {
            if (dialog.visible) dialog.close()
            tryVerify(() => !dialog.visible)
        }
    }
}
