import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The bar at the top of a screen: its title in the middle, at the start edge
// a back button or a menu button when wanted, and the screen's own actions
// (AppBarButton) at the end edge:
//   AppBar { title: "الموردون"; AppBarButton { iconName: "add"; text: "إضافة مورد" } }
// Anchors are mirrored right to left: "left" is the start (right) edge.
Rectangle {
    id: bar
    property string title: ""
    property bool showBack: false
    property bool showMenu: false
    // The screen's actions, laid out in reading order towards the end edge.
    default property alias actions: trailing.data
    signal backRequested()
    signal menuRequested()

    Layout.fillWidth: true
    Layout.preferredHeight: 60
    implicitHeight: 60
    color: Theme.appBarBackground

    Row {
        id: leading
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        ToolButton {
            id: backButton
            objectName: "backButton"
            visible: bar.showBack
            width: 48; height: 48
            text: "رجوع"
            Accessible.name: text
            ToolTip.visible: hovered
            ToolTip.text: text
            Keys.onPressed: event => FocusMarkRules.pressOnEnter(backButton, event)
            // Back points towards the start edge: right, in the Arabic layout.
            contentItem: AppIcon { name: "arrow_forward"; color: Theme.onSurface }
            onClicked: bar.backRequested()
        }
        ToolButton {
            id: menuButton
            objectName: "menuButton"
            visible: bar.showMenu
            width: 48; height: 48
            text: "القائمة"
            Accessible.name: text
            ToolTip.visible: hovered
            ToolTip.text: text
            Keys.onPressed: event => FocusMarkRules.pressOnEnter(menuButton, event)
            contentItem: AppIcon { name: "menu"; color: Theme.onSurface }
            onClicked: bar.menuRequested()
        }
    }

    Label {
        objectName: "appBarTitle"
        anchors.centerIn: parent
        // Centred on the bar, and a long title (a product's name) stops short of
        // the buttons on either side.
        readonly property real sideRoom: Math.max(leading.width + leading.anchors.leftMargin,
                                                  trailing.width + trailing.anchors.rightMargin) + 8
        width: Math.max(0, Math.min(implicitWidth, parent.width - 2 * sideRoom))
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        maximumLineCount: 1
        text: bar.title
        font.pixelSize: Theme.fontHeadline
        font.weight: Font.Bold
        color: Theme.onSurface
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    RowLayout {
        id: trailing
        // Read by AppBarButton: whether the bar has room for the actions' words.
        readonly property bool roomy: bar.width >= 500
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
