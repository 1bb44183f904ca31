import QtQuick
import QtTest
import Tallyra
import "TestSupport.js" as Support

// A TestCase is invisible: the controls live under a plain visible root.
Item {
    id: root
    width: 400
    height: 700
    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    ArabicNumpad {
        id: pad
        width: 300
        height: 320
        property string typed: ""
        property int backspaces: 0
        onDigitPressed: digit => typed += digit
        onBackspacePressed: backspaces += 1
    }

    SearchField {
        id: search
        y: 360
        width: 380
        hintText: "بحث عن منتج أو مسح باركود..."
        property var changes: []
        property var submits: []
        property int scans: 0
        onChanged: text => changes.push(text)
        onSubmitted: text => submits.push(text)
        onScanRequested: scans += 1
    }

    AmountField {
        id: amount
        y: 430
        width: 380
        label: "المبلغ"
    }

    ImageChooser { id: chooser }
    WesternDigitsLocale { id: digitsProbe }

    // Choices and messages as a screen reader meets them, off to the side.
    Column {
        x: 420
        width: 300
        LabeledSwitch { id: toggleRow; width: 300; title: "تفعيل المزامنة المحلية"; subtitle: "بدون إنترنت" }
        SelectableCard { id: choice; width: 300; title: "جهاز رئيسي"; subtitle: "العقل الأساسي"; selected: true }
        PrimaryButton { id: primary; width: 300; text: "حفظ ومتابعة"; iconName: "check" }
    }
    MessageBar { id: bar }
    ImageAssetService { id: pictures }

    // Shows a text as the screens do, right to left, to read where each character lands.
    TextEdit {
        id: probe
        y: 560
        width: 380
        readOnly: true
        textFormat: TextEdit.PlainText
        horizontalAlignment: TextEdit.AlignRight
        font.family: Theme.fontFamily
        font.pixelSize: Theme.fontTitle
    }

    TestCase {
        name: "Controls"
        when: windowShown


        function test_numpad_digits_backspace_and_the_empty_key() {
            pad.typed = ""
            pad.backspaces = 0
            for (const d of ["7", "4", "0", "3"]) mouseClick(Support.findChild(pad, "key_" + d))
            compare(pad.typed, "7403")
            mouseClick(Support.findChild(pad, "key_empty"))
            compare(pad.typed, "7403", "the empty key never calls the digit callback")
            mouseClick(Support.findChild(pad, "key_backspace"))
            compare(pad.backspaces, 1)
            compare(pad.typed, "7403")
        }

        // A numeric pad reads 1 2 3 from left to right in Arabic too, as on
        // phones and card terminals, inside a mirrored screen.
        function test_numpad_keeps_the_phone_layout_with_touch_sized_keys_that_say_what_they_do() {
            const x = name => Support.findChild(pad, name).mapToItem(root, 0, 0).x
            const y = name => Support.findChild(pad, name).mapToItem(root, 0, 0).y
            verify(x("key_1") < x("key_2") && x("key_2") < x("key_3"), "1 2 3 from left to right")
            verify(x("key_7") < x("key_9") && y("key_1") < y("key_7"), "rows run down from 1 to 9")
            verify(x("key_empty") < x("key_0") && x("key_0") < x("key_backspace"), "erase key at the right of 0")
            compare(x("key_0"), x("key_2"))
            const one = Support.findChild(pad, "key_1")
            verify(one.height >= 48 && one.width >= 48)
            for (const d of ["0", "1", "5", "9"]) compare(Support.findChild(pad, "key_" + d).Accessible.name, d)
            compare(Support.findChild(pad, "key_backspace").Accessible.name, "حذف")
            verify(Support.findChild(pad, "key_empty").Accessible.ignored)
        }

        // A choice says its title and whether it is on; an amount what will be stored.
        function test_controls_say_what_they_are() {
            amount.text = "2"
            compare(amount.field.Accessible.description, "سيُسجَّل: 2.00 ج.م", "the amount to be stored is read too")
            amount.text = ""
            compare(toggleRow.Accessible.name, "تفعيل المزامنة المحلية")
            compare(toggleRow.Accessible.checked, false)
            mouseClick(toggleRow)
            compare(toggleRow.Accessible.checked, true)
            compare(choice.Accessible.name, "جهاز رئيسي")
            verify(choice.Accessible.checked)
            compare(primary.Accessible.name, "حفظ ومتابعة")
            bar.show("تمت إضافة شاي إلى السلة")
            compare(bar.Accessible.name, "تمت إضافة شاي إلى السلة")
            compare(bar.Accessible.role, Accessible.AlertMessage)
        }

        function test_search_reports_every_change_submit_clear_and_scan() {
            search.changes = []
            search.submits = []
            search.forceActiveFocus()
            keyClick(Qt.Key_1)
            keyClick(Qt.Key_2)
            compare(search.changes, ["1", "12"])
            keyClick(Qt.Key_Return)
            compare(search.submits, ["12"])
            const clear = Support.findChild(search, "clearButton")
            verify(clear.visible)
            const scan = Support.findChild(search, "scanButton")
            for (const button of [clear, scan])
                verify(button.x >= 0 && button.x + button.width <= search.leftPadding, "no text runs under " + button.objectName)
            compare(search.Accessible.name, "بحث عن منتج أو مسح باركود...")
            compare(clear.Accessible.name, "مسح البحث")
            mouseClick(clear)
            compare(search.text, "")
            compare(search.changes[search.changes.length - 1], "")
            verify(!clear.visible)
            mouseClick(Support.findChild(search, "scanButton"))
            compare(search.scans, 1)
        }

        function test_amount_field_shows_what_will_be_stored() {
            const preview = Support.findChild(amount, "amountPreview")
            amount.allowNegative = true
            amount.text = ""
            compare(preview.text, "سيُسجَّل: 0.00 ج.م")
            amount.field.forceActiveFocus()
            for (const ch of "1,500") keyClick(ch)
            compare(amount.text, "1,500")
            compare(preview.text, "سيُسجَّل: 1.50 ج.م", "a comma is the decimal separator")
            compare(amount.cents, 150)
            amount.text = "abc"
            compare(preview.text, "سيُسجَّل: 0.00 ج.م")
            amount.text = "-5"
            verify(amount.acceptable)
            amount.allowNegative = false
            verify(!amount.acceptable)
            compare(preview.text, "لا يمكن أن يكون المبلغ سالبًا")
            compare(preview.color, Theme.error)
            amount.text = ""
        }

        // Whether the minus of the number in `text` is drawn right next to the
        // left of its first digit, as shown right to left.
        function minusBeforeDigits(text) {
            probe.text = text
            const minus = text.indexOf("-")
            const first = minus + 1
            const r = probe.positionToRectangle(first)
            const hit = probe.positionAt(r.x - 3, r.y + r.height / 2)
            return hit === minus || hit === first
        }

        // "-500.00 ج.م" must not read "500.00- ج.م" in right-to-left text.
        function test_a_negative_amount_keeps_its_minus_next_to_its_digits() {
            verify(!minusBeforeDigits("-500.00 ج.م"), "the probe sees the fault of a bare minus")
            amount.allowNegative = true
            amount.text = "-500"
            const shown = Support.findChild(amount, "amountPreview").text
            verify(shown.indexOf("-500.00") > 0)
            verify(minusBeforeDigits(shown), shown)
            amount.text = ""
        }

        // The chooser is the toolkit's own dialog, which needs a QML module of
        // its own: opening it must work, start in the pictures folder and close.
        function test_picture_chooser_opens_in_the_pictures_folder_and_closes() {
            verify(!chooser.busy)
            chooser.pick("products")
            tryCompare(chooser.fileDialog, "visible", true)
            verify(chooser.busy, "the screen waits while the chooser is open")
            compare(chooser.fileDialog.currentFolder, pictures.startFolder)
            // Its window is found, to show sizes and dates with Western digits.
            verify(digitsProbe.applyTo(chooser.fileDialog))
            chooser.fileDialog.reject()
            tryCompare(chooser, "busy", false)
        }
    }
}
