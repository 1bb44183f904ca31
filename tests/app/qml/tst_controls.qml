import QtQuick
import QtTest
import Tallyra

// A TestCase is invisible: the controls live under a plain visible root.
Item {
    id: root
    width: 400
    height: 600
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

    TestCase {
        name: "Controls"
        when: windowShown

        function findChild(parent, name) {
            for (let i = 0; i < parent.children.length; ++i) {
                const c = parent.children[i]
                if (c.objectName === name) return c
                const found = findChild(c, name)
                if (found) return found
            }
            return null
        }

        function test_numpad_digits_backspace_and_the_empty_key() {
            pad.typed = ""
            pad.backspaces = 0
            for (const d of ["7", "4", "0", "3"]) mouseClick(findChild(pad, "key_" + d))
            compare(pad.typed, "7403")
            mouseClick(findChild(pad, "key_empty"))
            compare(pad.typed, "7403", "the empty key never calls the digit callback")
            mouseClick(findChild(pad, "key_backspace"))
            compare(pad.backspaces, 1)
            compare(pad.typed, "7403")
        }

        function test_numpad_is_laid_out_right_to_left_with_touch_sized_keys() {
            const one = findChild(pad, "key_1"), three = findChild(pad, "key_3")
            verify(one.mapToItem(root, 0, 0).x > three.mapToItem(root, 0, 0).x, "1 sits at the start (right) edge")
            verify(one.height >= 48 && one.width >= 48)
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
            const clear = findChild(search, "clearButton")
            verify(clear.visible)
            mouseClick(clear)
            compare(search.text, "")
            compare(search.changes[search.changes.length - 1], "")
            verify(!clear.visible)
            mouseClick(findChild(search, "scanButton"))
            compare(search.scans, 1)
        }
    }
}
