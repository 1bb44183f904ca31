import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// Money paid out of the shop, newest first; "إضافة مصروف" records one.
Rectangle {
    id: root
    objectName: "expensesRoute"
    color: Theme.background
    property alias model: expenses
    property alias addDialog: addDialog

    ExpensesListModel { id: expenses }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: "المصروفات"
            AppBarButton {
                objectName: "addExpenseButton"
                iconName: "add"
                text: "إضافة مصروف"
                onClicked: addDialog.begin()
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                objectName: "expensesList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                topMargin: 16
                bottomMargin: 16
                model: expenses
                spacing: 8
                clip: true
                reuseItems: true
                ScrollBar.vertical: ScrollBar {}
                delegate: Rectangle {
                    id: row
                    required property string category
                    required property string description
                    required property string amount
                    required property string date
                    Accessible.role: Accessible.ListItem
                    Accessible.name: category
                    Accessible.description: amount + " · " + date
                    width: ListView.view.width
                    height: 72
                    radius: 12
                    color: Theme.surfaceContainerLow
                    border.color: Theme.outlineVariant
                    RowLayout {
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 22
                            color: Theme.errorContainer
                            AppIcon { anchors.centerIn: parent; name: "money_off"; color: Theme.error }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Label {
                                Layout.fillWidth: true
                                text: row.category
                                // Start edge (mirrored right to left) whatever the text's own direction.
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontSubtitle
                                font.weight: Font.DemiBold
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.description !== "" ? row.description + "  ·  " + row.date : row.date
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurfaceVariant
                            }
                        }
                        Label {
                            text: row.amount
                            font.pixelSize: Theme.fontSubtitle
                            font.weight: Font.Bold
                            color: Theme.error
                        }
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: expenses.count === 0
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "money_off"
                    size: 56
                    color: Theme.outline
                }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: expenses.errorText !== "" ? expenses.errorText : expenses.emptyTitle
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: expenses.errorText !== "" ? Theme.error : Theme.onSurface
                }
            }
        }
    }

    AddExpenseDialog {
        id: addDialog
        parent: Overlay.overlay
    }
}
