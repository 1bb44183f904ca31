import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The staff accounts: avatar in the role's colour, name, role, active mark.
Rectangle {
    id: root
    color: Theme.background
    property bool showBack: false
    property alias model: users
    signal backRequested()
    signal addRequested()
    signal userChosen(var userId)

    function toneColor(tone) {
        return tone === "tertiary" ? Theme.tertiary : (tone === "primary" ? Theme.primary : Theme.success)
    }

    UsersListModel { id: users }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "المستخدمون والصلاحيات"
            showBack: root.showBack
            onBackRequested: root.backRequested()
            AppBarButton {
                objectName: "addUserButton"
                iconName: "person_add"
                text: "إضافة مستخدم"
                onClicked: root.addRequested()
            }
        }

        FieldError {
            objectName: "usersError"
            Layout.margins: 16
            text: users.errorText
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                anchors.centerIn: parent
                visible: users.count === 0 && users.errorText === ""
                spacing: 12
                AppIcon { name: "groups"; size: 72; color: Theme.onSurfaceVariant; Layout.alignment: Qt.AlignHCenter }
                Label { text: "لا يوجد مستخدمون"; font.pixelSize: Theme.fontSubtitle; color: Theme.onSurfaceVariant; Layout.alignment: Qt.AlignHCenter }
            }

            ListView {
                id: list
                objectName: "usersList"
                anchors.fill: parent
                anchors.topMargin: 8
                clip: true
                model: users
                spacing: 8
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var userId
                    required property string name
                    required property string roleLabel
                    required property string roleIcon
                    required property string roleTone
                    required property bool active
                    objectName: "userRow_" + name
                    width: Math.min(720, list.width - 32)
                    x: (list.width - width) / 2
                    height: 72
                    Accessible.name: name
                    Accessible.description: roleLabel
                    onClicked: root.userChosen(userId)
                    background: Rectangle {
                        radius: 14
                        color: row.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                    }
                    contentItem: RowLayout {
                        spacing: 14
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 22
                            color: Theme.withAlpha(root.toneColor(row.roleTone), 0.15)
                            AppIcon { anchors.centerIn: parent; name: row.roleIcon; color: root.toneColor(row.roleTone) }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: row.name
                                // The start edge (mirrored right to left), for Latin names too.
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.DemiBold
                                color: row.active ? Theme.onSurface : Theme.onSurfaceVariant
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.active ? row.roleLabel : row.roleLabel + " · موقوف"
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSmall
                                color: Theme.onSurfaceVariant
                            }
                        }
                        AppIcon {
                            objectName: "activeMark"
                            name: row.active ? "check_circle" : "cancel"
                            color: row.active ? Theme.success : Theme.danger
                        }
                        AppIcon { name: "chevron_left"; color: Theme.onSurfaceVariant }
                    }
                }
            }
        }
    }
}
