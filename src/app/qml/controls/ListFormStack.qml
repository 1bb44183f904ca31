import QtQuick
import QtQuick.Controls
import Tallyra

// A route that shows a list and opens pages over it (a record's form, its
// details): the stack, system back and the message bar in one place.
//   ListFormStack {
//       id: route
//       list: Component { SuppliersListScreen { onAddRequested: route.openPage(form, { supplierId: 0 }) } }
//       Component { id: form; SupplierFormScreen {} }
//   }
// A page opened with openPage() is closed by its own signals, when it has them:
// backRequested() or closeRequested() close it; saved(message) closes it,
// has the page under it reload() when it can, and shows the message;
// message(text, kind) is shown on the bar.
Rectangle {
    id: root
    color: Theme.background
    // The list: the page at the bottom of the stack, never closed by back.
    property Component list
    property alias stack: stack
    property alias messageBar: messageBar

    // System back: the page on top first closes what it has open itself (a
    // dialog: its goBack()), else it is closed; false on the bare list.
    function goBack() {
        const top = stack.currentItem
        if (top && typeof top.goBack === "function" && top.goBack()) return true
        if (stack.depth <= 1) return false
        stack.pop()
        return true
    }

    // Opens `page` (a Component) over the current one with its properties set.
    function openPage(page, properties) {
        const item = stack.push(page, properties !== undefined ? properties : {})
        if (!item) {
            console.warn("ListFormStack: the page could not be opened")
            return null
        }
        if (typeof item.backRequested === "function") item.backRequested.connect(() => root.closePage(item))
        if (typeof item.closeRequested === "function") item.closeRequested.connect(() => root.closePage(item))
        if (typeof item.saved === "function") item.saved.connect((message) => root.finish(item, message))
        if (typeof item.message === "function") item.message.connect((text, kind) => root.showMessage(text, kind))
        return item
    }

    // Closes `item` when it is the page on top (a late signal of a page
    // already closed changes nothing).
    function closePage(item) {
        if (stack.depth <= 1 || stack.currentItem !== item) return false
        stack.pop()
        return true
    }

    // `item` is done: it closes, the page under it shows what changed, and
    // the message is shown.
    function finish(item, message) {
        if (!closePage(item)) return
        const under = stack.currentItem
        if (under && typeof under.reload === "function") under.reload()
        if (message) showMessage(message, "success")
    }

    // Closes every page over the list and shows the message.
    function backToList(message, kind) {
        if (stack.depth > 1) stack.pop(null)
        if (message) showMessage(message, kind)
    }

    function showMessage(text, kind) { messageBar.show(text, kind !== undefined && kind !== "" ? kind : "success") }

    StackView {
        id: stack
        anchors.fill: parent
        initialItem: root.list
    }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
