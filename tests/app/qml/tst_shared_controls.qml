import QtQuick
import QtQuick.Controls
import QtTest
import Tallyra
import "TestSupport.js" as Support

// The shared pieces every screen is built from: the app bar, the list with
// pages over it, the dialog that fits the window, and the accessible names
// the base controls give their inputs.
Item {
    id: root
    width: 800
    height: 700
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    AppBar {
        id: bar
        width: 390
        title: "متغيرات تيشيرت قطن رجالي بأكمام طويلة وياقة مستديرة"
        showBack: true
        property int backs: 0
        onBackRequested: backs += 1
        AppBarButton {
            id: barAction
            objectName: "barAction"
            iconName: "add"
            text: "إضافة متغير"
            property int clicks: 0
            onClicked: clicks += 1
        }
    }

    ListFormStack {
        id: route
        y: 70
        width: 400
        height: 300
        list: Component {
            Rectangle {
                objectName: "listPage"
                property bool dialogOpen: false
                function goBack() {
                    if (!dialogOpen) return false
                    dialogOpen = false
                    return true
                }
            }
        }
        Component {
            id: formPage
            Rectangle {
                objectName: "formPage"
                property int recordId: 0
                signal backRequested()
                signal saved(string message)
            }
        }
        Component {
            id: detailsPage
            Rectangle {
                objectName: "detailsPage"
                property int reloads: 0
                function reload() { reloads += 1 }
                signal backRequested()
                signal message(string text, string kind)
            }
        }
    }

    // A window too short for the dialog's fields.
    Item {
        id: shortWindow
        x: 400
        width: 390
        height: 420
        AppDialog {
            id: tallDialog
            title: "نموذج طويل"
            preferredWidth: 440
            contentItem: DialogForm {
                id: tallForm
                acceptName: "tallAccept"
                onCancelClicked: tallDialog.close()
                Repeater {
                    model: 8
                    AppTextField {
                        required property int index
                        objectName: "tallField" + index
                        label: "الحقل رقم " + (index + 1)
                    }
                }
            }
        }
    }

    Column {
        id: fields
        y: 380
        width: 380
        visible: false
        AppTextField { id: labelled; label: "اسم المورد" }
        AppTextField { id: unlabelled; placeholderText: "رقم الفاتورة" }
        AmountField { id: amount; label: "المبلغ" }
        SuffixField { id: suffixed; label: "نسبة الضريبة"; suffix: "%" }
        AppTextArea { id: area; label: "العنوان" }
        PinField { id: pin; label: "كلمة السر الجديدة" }
        LabeledSwitch { id: toggle; title: "تفعيل الضريبة" }
        SearchField { id: search; hintText: "بحث بالاسم" }
    }

    TestCase {
        name: "SharedControls"
        when: windowShown

        // Dialogs live in the window's overlay: mirrored like the application's.
        function initTestCase() {
            root.Window.contentItem.LayoutMirroring.enabled = true
            root.Window.contentItem.LayoutMirroring.childrenInherit = true
        }

        function sceneRect(item) {
            const p = item.mapToItem(null, 0, 0)
            return { x: p.x, y: p.y, w: item.width, h: item.height }
        }
        function overlaps(a, b) {
            return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h
        }

        function test_app_bar_back_action_and_their_names() {
            const back = Support.findChild(bar, "backButton")
            verify(back.visible)
            compare(back.Accessible.name, "رجوع")
            mouseClick(back)
            compare(bar.backs, 1)
            verify(!Support.findChild(bar, "menuButton").visible, "no menu button unless asked for")
            mouseClick(barAction)
            compare(barAction.clicks, 1)
            compare(barAction.Accessible.name, "إضافة متغير")
            // Right to left: back at the start (right) edge, the action at the end.
            verify(sceneRect(back).x > sceneRect(barAction).x)
        }

        function test_app_bar_actions_show_their_words_only_where_there_is_room_data() {
            return [
                { tag: "phone", width: 390, words: false },
                { tag: "window", width: 800, words: true },
            ]
        }
        function test_app_bar_actions_show_their_words_only_where_there_is_room(data) {
            bar.width = data.width
            compare(barAction.showLabel, data.words)
            tryVerify(() => data.words ? barAction.width > 48 : barAction.width === 48, 1000, "laid out")
            bar.width = 390
        }

        // A long title is cut short before it reaches the buttons on either side.
        function test_app_bar_title_stays_clear_of_its_buttons_data() {
            return [{ tag: "phone", width: 390 }, { tag: "window", width: 800 }]
        }
        function test_app_bar_title_stays_clear_of_its_buttons(data) {
            bar.width = data.width
            const title = Support.findChild(bar, "appBarTitle")
            verify(!overlaps(sceneRect(title), sceneRect(Support.findChild(bar, "backButton"))))
            verify(!overlaps(sceneRect(title), sceneRect(barAction)))
            verify(title.width > 0)
            bar.width = 390
        }

        function settle() { tryCompare(route.stack, "busy", false) }

        function test_list_form_stack_back_closes_what_is_open_first() {
            route.backToList()
            settle()
            const list = route.stack.currentItem
            compare(list.objectName, "listPage")
            verify(!route.goBack(), "nothing to close on the bare list")
            list.dialogOpen = true
            verify(route.goBack(), "the list's own dialog closes first")
            verify(!list.dialogOpen)

            const form = route.openPage(formPage, { recordId: 7 })
            settle()
            compare(route.stack.depth, 2)
            compare(form.recordId, 7, "the page gets its properties")
            verify(route.goBack())
            settle()
            compare(route.stack.depth, 1)
        }

        function test_list_form_stack_follows_the_page_signals() {
            route.backToList()
            settle()
            const details = route.openPage(detailsPage)
            settle()
            let form = route.openPage(formPage, { recordId: 3 })
            settle()
            compare(route.stack.depth, 3)

            // A page that is not on top cannot close another one.
            details.backRequested()
            compare(route.stack.depth, 3)

            form.saved("تم حفظ التعديلات")
            settle()
            compare(route.stack.depth, 2)
            compare(route.stack.currentItem, details)
            compare(details.reloads, 1, "the page under the form shows what was saved")
            compare(route.messageBar.text, "تم حفظ التعديلات")
            compare(route.messageBar.kind, "success")
            verify(route.messageBar.visible)

            details.message("تعذر الحفظ", "error")
            compare(route.messageBar.text, "تعذر الحفظ")
            compare(route.messageBar.kind, "error")

            form = route.openPage(formPage)
            settle()
            form.backRequested()
            settle()
            compare(route.stack.currentItem, details, "back closes only the form")
            details.backRequested()
            settle()
            compare(route.stack.depth, 1)

            route.openPage(detailsPage)
            settle()
            route.openPage(formPage)
            settle()
            route.backToList("تم المرتجع", "success")
            settle()
            compare(route.stack.depth, 1)
            compare(route.messageBar.text, "تم المرتجع")
        }

        // The buttons stay in reach and the fields scroll, under a bar that
        // keeps off the fields.
        function test_dialog_fits_a_short_window_and_scrolls_its_fields() {
            tallDialog.open()
            tryCompare(tallDialog, "opened", true)
            verify(tallDialog.height <= shortWindow.height, "no taller than the window")
            const accept = Support.findChild(tallDialog.contentItem, "tallAccept")
            const inWindow = accept.mapToItem(shortWindow, 0, 0)
            verify(inWindow.y >= 0 && inWindow.y + accept.height <= shortWindow.height, "the action is in reach")

            const scroller = tallForm.scroller
            const bar = scroller.ScrollBar.vertical
            verify(bar.visible && bar.size < 1, "the fields scroll")
            const first = Support.findChild(tallForm, "tallField0")
            verify(!overlaps(sceneRect(bar), sceneRect(first.field)), "the bar never covers a field")
            verify(sceneRect(bar).x < sceneRect(first.field).x, "the bar keeps to the end (left) edge")

            const last = Support.findChild(tallForm, "tallField7")
            last.field.forceActiveFocus()
            tryVerify(() => {
                const y = last.field.mapToItem(scroller, 0, 0).y
                return y >= 0 && y + last.field.height <= scroller.height
            }, 2000, "a field that takes the keyboard is scrolled into sight")
            tallDialog.close()
            tryCompare(tallDialog, "visible", false)
        }

        // Labels sit at the start (right) edge over their field, whatever their
        // own direction, also inside a dialog.
        function test_field_labels_start_at_the_start_edge() {
            tallDialog.open()
            tryCompare(tallDialog, "opened", true)
            const field = Support.findChild(tallForm, "tallField0")
            const label = Support.findChild(field, "fieldLabel")
            compare(label.effectiveHorizontalAlignment, Text.AlignRight)
            const l = sceneRect(label), f = sceneRect(field.field)
            verify(Math.abs((l.x + l.w) - (f.x + f.w)) < 1, "the label ends where its field ends")
            tallDialog.close()
            tryCompare(tallDialog, "visible", false)
        }

        function test_inputs_take_their_label_as_accessible_name_data() {
            return [
                { tag: "text field", input: () => labelled.field, name: "اسم المورد" },
                { tag: "field without a label", input: () => unlabelled.field, name: "رقم الفاتورة" },
                { tag: "amount", input: () => amount.field, name: "المبلغ" },
                { tag: "field with a unit", input: () => suffixed.field, name: "نسبة الضريبة" },
                { tag: "text area", input: () => area.area, name: "العنوان" },
                { tag: "PIN", input: () => pin.input, name: "كلمة السر الجديدة" },
                { tag: "switch row", input: () => toggle, name: "تفعيل الضريبة" },
                { tag: "search", input: () => search, name: "بحث بالاسم" },
                { tag: "search's scan button", input: () => Support.findChild(search, "scanButton"), name: "قراءة باركود" },
                { tag: "search's clear button", input: () => Support.findChild(search, "clearButton"), name: "مسح البحث" },
            ]
        }
        function test_inputs_take_their_label_as_accessible_name(data) {
            compare(data.input().Accessible.name, data.name)
        }

        function test_amount_fields_hint_with_a_point_in_a_face_that_draws_it() {
            compare(amount.placeholderText, "0.00")
            compare(amount.field.font.family, Theme.numberFontFamily)
            verify(Theme.numberFontFamily !== Theme.fontFamily)
            compare(labelled.field.font.family, Theme.fontFamily, "words keep the Arabic face")
        }

        function test_suffix_leaves_room_for_a_long_unit() {
            suffixed.suffix = "%"
            const narrowUnit = suffixed.field.leftPadding
            suffixed.suffix = "ر.س.ع"
            const unit = Support.findChild(suffixed.field, "fieldSuffix")
            verify(suffixed.field.leftPadding > narrowUnit)
            verify(suffixed.field.leftPadding >= unit.implicitWidth + unit.anchors.leftMargin)
            suffixed.suffix = "%"
        }
    }
}
