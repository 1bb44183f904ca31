.pragma library

// Shared by the Qt Quick tests: finding items by objectName.

// The items under `item`. A popup (Dialog, Menu, Drawer) is no item: its
// content, header and footer hang under its popup item, the content's parent.
function childrenOf(item) {
    if (!item) return []
    if (item.children !== undefined) return item.children
    const content = item.contentItem
    if (!content) return []
    return content.parent ? [content.parent] : [content]
}

// The first item named `name` under `parent` (not `parent` itself), depth
// first; null when there is none.
function findChild(parent, name) {
    const kids = childrenOf(parent)
    for (let i = 0; i < kids.length; ++i) {
        if (kids[i].objectName === name) return kids[i]
        const found = findChild(kids[i], name)
        if (found) return found
    }
    return null
}

// Every item named `name` under `parent`, depth first; only the visible ones
// when `visibleOnly`.
function findAll(parent, name, visibleOnly) {
    const found = []
    const visit = item => {
        const kids = childrenOf(item)
        for (let i = 0; i < kids.length; ++i) {
            if (kids[i].objectName === name && (!visibleOnly || kids[i].visible)) found.push(kids[i])
            visit(kids[i])
        }
    }
    visit(parent)
    return found
}
