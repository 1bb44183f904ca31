import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The frame around every signed-in screen: sidebar on wide windows, bottom
// bar on narrow ones; the sales screen keeps the whole width with the
// sidebar in a drawer.
Item {
    id: shell
    property var router: Bootstrap.router
    property var auth: Bootstrap.auth
    property bool sidebarExpanded: true
    property alias drawer: drawer
    readonly property int frameLayout: router ? router.layoutFor(width, router.currentPath) : AppRouter.BottomBar

    function handleBack() {
        // A screen with pushed screens of its own closes the top one first.
        const screen = screenLoader.item
        if (screen && screen.goBack && screen.goBack()) return
        const result = router.back()
        if (result === AppRouter.ShowExitHint) exitHint.open()
        else if (result === AppRouter.ExitApp) Qt.quit()
    }
    Shortcut { sequences: [StandardKey.Back]; onActivated: shell.handleBack() }
    Keys.onBackPressed: shell.handleBack()

    // Anchors are mirrored right to left: "left" is the start (right) edge.
    Item {
        id: frame
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: shell.frameLayout === AppRouter.BottomBar ? 0 : 6

        Item {
            id: sidebarSlot
            visible: shell.frameLayout === AppRouter.Sidebar
            anchors.left: parent.left
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: visible ? (shell.sidebarExpanded ? 270 : 72) : 0
            AppSidebar {
                anchors.fill: parent
                router: shell.router
                auth: shell.auth
                opacity: shell.sidebarExpanded ? 1 : 0
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 180 } }
                onCollapseRequested: shell.sidebarExpanded = false
            }
            CollapsedSidebar {
                anchors.fill: parent
                router: shell.router
                opacity: shell.sidebarExpanded ? 0 : 1
                visible: opacity > 0
                Behavior on opacity { NumberAnimation { duration: 180 } }
                onExpandRequested: shell.sidebarExpanded = true
            }
        }
        Rectangle {
            id: divider
            visible: sidebarSlot.visible
            anchors.left: sidebarSlot.right
            anchors.top: parent.top
            anchors.bottom: parent.bottom
            width: visible ? 1 : 0
            color: Theme.outlineVariant
        }
        Loader {
            id: screenLoader
            objectName: "screenLoader"
            anchors.left: divider.right
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.bottom: bottomNav.top
            // Only a path the router allowed is ever shown: the file the screen
            // table gives for it, or the placeholder for a screen not built yet.
            readonly property url screenUrl: shell.router ? shell.router.currentScreenUrl : ""
            source: screenUrl.toString() !== "" ? screenUrl : Qt.resolvedUrl("PlaceholderScreen.qml")
            // A screen that places a cart panel gets the sales screen's one.
            onLoaded: {
                if (item.cartPanelComponent !== undefined) item.cartPanelComponent = cartPanel
                // Keys held since the sign-in are for the sales screen's field only.
                if (item.keepsScans === undefined) ScanKeeper.release()
            }
        }
        // What any screen may ask of the frame.
        Connections {
            target: screenLoader.item
            ignoreUnknownSignals: true
            function onMenuRequested() { drawer.open() }
            function onHeldInvoicesRequested() { if (shell.router) shell.router.go("/hold-invoices") }
            // The frame's message bar stays in sight when a resumed order moves on to the sales screen.
            function onNotice(text, kind) { shellMessage.show(text, kind) }
        }
        AppBottomNav {
            id: bottomNav
            visible: shell.frameLayout === AppRouter.BottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: visible ? implicitHeight : 0
            router: shell.router
            onMenuRequested: drawer.open()
        }
    }

    Component {
        id: cartPanel
        CartPanel {}
    }

    Drawer {
        id: drawer
        width: 300
        height: shell.height
        edge: Qt.RightEdge
        interactive: shell.frameLayout === AppRouter.SalesWithDrawer
        AppSidebar {
            anchors.fill: parent
            router: shell.router
            auth: shell.auth
            onCollapseRequested: drawer.close()
            onNavigated: drawer.close()
        }
    }

    MessageBar {
        id: shellMessage
        objectName: "shellMessageBar"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottomMargin: shell.frameLayout === AppRouter.BottomBar ? 96 : 20
    }

    // A failed daily backup, told to an administrator once signed in and
    // whenever a later one fails.
    function showBackupWarning() {
        if (Bootstrap.backupWarning !== "") shellMessage.show(Bootstrap.backupWarning, "warning")
    }
    Component.onCompleted: showBackupWarning()
    Connections {
        target: Bootstrap
        function onBackupWarningChanged() { shell.showBackupWarning() }
        // The catalog came anew from the primary while a cart was open.
        function onSyncNotice(message) { shellMessage.show(message, "warning") }
    }

    ToolTip {
        id: exitHint
        text: shell.router ? shell.router.exitHintText() : ""
        timeout: 4000
        x: (shell.width - width) / 2
        y: shell.height - height - 90
    }
}
