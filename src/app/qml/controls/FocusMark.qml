import QtQuick
import QtQuick.Controls
import Tallyra

// Where the keyboard is: a ring around the control that holds it, over
// everything in the window, open dialogs included. FocusMarkTracker decides
// when it shows and where; this only draws. It takes no input: it has no
// mouse area, is never focused and is left out for screen readers. One
// instance sits in Main.qml.
Item {
    id: mark
    objectName: "focusMark"
    readonly property alias tracker: tracker
    readonly property alias drawing: drawing
    readonly property alias ring: ring
    readonly property int ringWidth: 3

    // The ring is drawn in the window's overlay, which holds the dialogs; a
    // high z keeps it above them. The overlay is found through this item,
    // which stays where it was declared and so knows its window.
    Item {
        id: drawing
        objectName: "focusMarkLayer"
        parent: mark.Overlay.overlay
        anchors.fill: parent
        z: 100000
        enabled: false
        Accessible.ignored: true

        FocusMarkTracker {
            id: tracker
            target: drawing
            // A gap of two pixels keeps the ring apart from a filled button.
            outset: mark.ringWidth + 2
        }

        Rectangle {
            id: ring
            objectName: "focusRing"
            visible: tracker.shown
            x: tracker.rect.x
            y: tracker.rect.y
            width: tracker.rect.width
            height: tracker.rect.height
            radius: tracker.radius
            color: "transparent"
            border.width: mark.ringWidth
            border.color: Theme.focusRing
            antialiasing: true
        }
    }
}
