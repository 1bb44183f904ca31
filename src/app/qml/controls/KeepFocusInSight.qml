import QtQuick

// Scrolls `flickable` so that the control holding the keyboard inside it is
// in sight, with a little room around it: Tab into a form or a list taller
// than the window never lands on a control out of sight.
//   Flickable { id: page; … KeepFocusInSight { flickable: page } }
Item {
    id: keeper
    property Flickable flickable: null
    // Room kept between the control and the flickable's edge.
    property real margin: 8

    visible: false

    // Brings `item` (inside the flickable) into sight.
    function reveal(item) {
        if (!flickable || !item || !holds(item) || flickable.height <= 0) return
        const top = item.mapToItem(flickable.contentItem, 0, 0).y
        const bottom = top + item.height
        if (top - margin < flickable.contentY)
            flickable.contentY = Math.max(0, top - margin)
        else if (bottom + margin > flickable.contentY + flickable.height)
            flickable.contentY = Math.min(Math.max(0, flickable.contentHeight - flickable.height),
                                          bottom + margin - flickable.height)
    }
    function holds(item) {
        for (let p = item; p; p = p.parent) if (p === flickable.contentItem) return true
        return false
    }

    readonly property Item focusedItem: Window.activeFocusItem
    onFocusedItemChanged: if (focusedItem) keeper.reveal(focusedItem)
}
