import QtQuick
import QtQuick.Dialogs
import Tallyra

// Picks a picture with the platform's file chooser and stores a copy in the
// media folder `folder` through ImageAssetService, off the UI thread.
Item {
    id: root
    property string folder: "products"
    readonly property bool busy: service.busy || dialog.visible
    signal stored(string path)
    signal failed(string message)

    function pick(folderName) {
        if (folderName) root.folder = folderName
        digits.active = true
        dialog.open()
        digits.applyTo(dialog)
    }
    function store(folderName, fileUrl) { service.store(folderName, fileUrl) }

    ImageAssetService {
        id: service
        onStored: (path, url) => root.stored(path)
        onFailed: (message) => root.failed(message)
    }
    // The chooser itself, for tests that drive it.
    readonly property alias fileDialog: dialog
    // Sizes and dates in the chooser with the application's Western digits.
    WesternDigitsLocale { id: digits }

    FileDialog {
        id: dialog
        title: "اختيار صورة"
        currentFolder: service.startFolder
        // Followed, not searched once: a chooser made before its screen is shown still finds the window.
        parentWindow: root.Window.window
        nameFilters: service.nameFilters
        onAccepted: service.store(root.folder, selectedFile)
        onVisibleChanged: if (!visible) digits.active = false
    }
}
