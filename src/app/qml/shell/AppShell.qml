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
            // Only a path the router allowed is ever shown.
            sourceComponent: {
                switch (shell.router ? shell.router.currentPath : "") {
                // Held orders: the held-invoices list and the table map.
                case "/hold-invoices": return holdInvoicesScreen
                case "/tables": return tableMapScreen

                // Maintenance: backups, restore and the CSV export.
                case "/backup": return backupScreen

                // Catalog upkeep: the product CSV import, suppliers and expenses.
                case "/csv-import": return csvImportScreen
                case "/suppliers": return suppliersScreen
                case "/expenses": return expensesScreen

                // The settings hub and the screens it opens.
                case "/settings": return settingsScreen

                case "/cash-sessions": return cashSessionScreen
                case "/customers": return customersScreen
                case "/pos": return posScreen
                // Staff accounts and their roles.
                case "/users": return usersScreen

                // The sales record and refunds.
                case "/sales": return salesScreen
                case "/refunds": return refundScreen
                // The inventory: products, offers and their pictures.
                case "/inventory": return inventoryScreen
                default: return placeholder
                }
            }
        }
        AppBottomNav {
            id: bottomNav
            visible: shell.frameLayout === AppRouter.BottomBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: visible ? implicitHeight : 0
            router: shell.router
        }
    }

    Component {
        id: backupScreen
        BackupRestoreScreen { objectName: "backupRoute" }
    }
    // Catalog upkeep: the product CSV import, suppliers and expenses.
    Component {
        id: csvImportScreen
        CsvImportScreen {}
    }
    Component {
        id: suppliersScreen
        SuppliersScreen {}
    }
    Component {
        id: expensesScreen
        ExpensesScreen {}
    }
    // The settings hub and the screens it opens.
    Component {
        id: settingsScreen
        SettingsScreen {}
    }
    Component {
        id: cashSessionScreen
        CashSessionScreen {}
    }
    Component {
        id: customersScreen
        CustomersScreen {}
    }
    Component {
        id: posScreen
        PosScreen {
            onMenuRequested: drawer.open()
            onHeldInvoicesRequested: if (shell.router) shell.router.go("/hold-invoices")
            cartPanelComponent: Component { CartPanel {} }
        }
    }
    // Staff accounts and their roles.
    Component {
        id: usersScreen
        UsersScreen {}
    }
    // The sales record and refunds.
    Component {
        id: salesScreen
        SalesScreen {}
    }
    Component {
        id: refundScreen
        RefundScreen {}
    }
    // The inventory: products, offers and their pictures.
    Component {
        id: inventoryScreen
        InventoryScreen {}
    }
    Component {
        id: placeholder
        PlaceholderScreen {
            title: shell.router ? shell.router.currentTitle : ""
            showMenuButton: shell.frameLayout === AppRouter.SalesWithDrawer
            onMenuRequested: drawer.open()
        }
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

    // Held orders: their screens, and the frame's message bar, which stays
    // in sight when a resumed order moves on to the sales screen.
    Component {
        id: holdInvoicesScreen
        HoldInvoicesScreen { onNotice: (text, kind) => shellMessage.show(text, kind) }
    }
    Component {
        id: tableMapScreen
        TableMapScreen { onNotice: (text, kind) => shellMessage.show(text, kind) }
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
    }

    ToolTip {
        id: exitHint
        text: shell.router ? shell.router.exitHintText() : ""
        timeout: 4000
        x: (shell.width - width) / 2
        y: shell.height - height - 90
    }
}
