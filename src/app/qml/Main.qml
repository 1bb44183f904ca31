import QtQuick
import QtQuick.Controls
import QtQuick.Controls.Material
import Tallyra

ApplicationWindow {
    id: window
    width: 1280
    height: 800
    minimumWidth: 360
    minimumHeight: 600
    visible: true
    title: "تاليرا"

    LayoutMirroring.enabled: true
    LayoutMirroring.childrenInherit: true

    // The loading and failure roots follow the desktop's preference; the rest
    // follows the stored theme mode.
    readonly property bool beforeData: Bootstrap.stage === Bootstrap.StartupLoading
                                       || Bootstrap.stage === Bootstrap.StartupFailed
    Binding { target: Theme; property: "followSystem"; value: window.beforeData }

    Material.theme: Theme.dark ? Material.Dark : Material.Light
    Material.primary: Theme.primary
    Material.accent: Theme.primary
    Material.background: Theme.background
    Material.foreground: Theme.onSurface
    font.family: Theme.fontFamily
    color: Theme.background
    Behavior on color { ColorAnimation { duration: 200; easing.type: Easing.Linear } }

    Loader {
        id: rootLoader
        anchors.fill: parent
        // The loaded root takes the keyboard at once: a hardware keyboard works
        // on every first screen without a click.
        focus: true
        sourceComponent: {
            switch (Bootstrap.stage) {
            case Bootstrap.StartupLoading:
            case Bootstrap.GatesLoading:
                return loadingComponent
            case Bootstrap.StartupFailed:
                return failureComponent
            case Bootstrap.DeviceSetup:
                return deviceSetupComponent
            case Bootstrap.BusinessSetup:
                return businessSetupComponent
            default:
                return Bootstrap.router && Bootstrap.router.inShell ? shellComponent : loginComponent
            }
        }
    }

    // Where the keyboard is, over every screen and dialog.
    FocusMark {}

    Component {
        id: loadingComponent
        BrandLoadingScreen { message: Bootstrap.loadingMessage }
    }
    Component {
        id: failureComponent
        StartupFailureScreen { errorText: Bootstrap.errorText }
    }
    Component {
        id: deviceSetupComponent
        DeviceRoleSetupScreen {}
    }
    Component {
        id: businessSetupComponent
        BusinessTypeSetupScreen {}
    }
    Component {
        id: loginComponent
        PinLoginScreen {}
    }
    Component {
        id: shellComponent
        AppShell {}
    }
}
