import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The shop's customers, found by name, phone digits or address.
Rectangle {
    id: root
    color: Theme.background
    signal addRequested()
    signal customerChosen(var customerId)
    property alias model: customers
    property alias searchField: search

    CustomersListModel { id: customers }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        AppBar {
            title: Bootstrap.router ? Bootstrap.router.currentTitle : "العملاء"
            AppBarButton {
                objectName: "addCustomerButton"
                iconName: "person_add"
                text: "إضافة عميل"
                onClicked: root.addRequested()
            }
        }

        SearchField {
            id: search
            objectName: "customerSearch"
            Layout.fillWidth: true
            Layout.maximumWidth: 820
            Layout.alignment: Qt.AlignHCenter
            Layout.margins: 16
            showScanButton: false
            hintText: "بحث بالاسم أو رقم التليفون أو العنوان"
            inputMethodHints: Qt.ImhNoPredictiveText
            onChanged: (text) => customers.query = text
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ListView {
                id: list
                objectName: "customersList"
                width: Math.min(820, parent.width - 32)
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                model: customers
                spacing: 8
                clip: true
                bottomMargin: 16
                reuseItems: true
                ScrollBar.vertical: ScrollBar {}
                delegate: ItemDelegate {
                    id: row
                    required property var customerId
                    required property string name
                    required property string initial
                    required property string phone
                    required property string balance
                    width: ListView.view.width
                    height: 72
                    padding: 12
                    Accessible.name: name
                    Accessible.description: balance !== "" ? phone + " · " + balance : phone
                    onClicked: root.customerChosen(customerId)
                    background: Rectangle {
                        radius: 12
                        color: row.pressed ? Theme.surfaceContainerHigh : Theme.surfaceContainerLow
                        border.color: Theme.outlineVariant
                    }
                    contentItem: RowLayout {
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 44
                            Layout.preferredHeight: 44
                            radius: 22
                            color: Theme.primaryContainer
                            Label {
                                anchors.centerIn: parent
                                text: row.initial
                                font.pixelSize: Theme.fontTitle
                                font.weight: Font.Bold
                                color: Theme.onPrimaryContainer
                            }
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
                                color: Theme.onSurface
                            }
                            Label {
                                Layout.fillWidth: true
                                text: row.phone
                                // A phone is a left-to-right run: keep it at the start edge
                                // (mirrored right to left) like the name above it.
                                horizontalAlignment: Text.AlignLeft
                                elide: Text.ElideRight
                                font.pixelSize: Theme.fontBody
                                color: Theme.onSurfaceVariant
                            }
                        }
                        Label {
                            visible: row.balance !== ""
                            text: row.balance
                            font.pixelSize: Theme.fontBodyLarge
                            font.weight: Font.Bold
                            color: Theme.success
                        }
                    }
                }
            }

            ColumnLayout {
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                visible: customers.count === 0
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "people_outline"
                    size: 56
                    color: Theme.outline
                }
                Label {
                    objectName: "emptyTitle"
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: customers.errorText !== "" ? customers.errorText : customers.emptyTitle
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontTitle
                    font.weight: Font.DemiBold
                    color: customers.errorText !== "" ? Theme.error : Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    visible: customers.errorText === ""
                    text: customers.emptyHint
                    wrapMode: Text.WordWrap
                    font.pixelSize: Theme.fontBodyLarge
                    color: Theme.onSurfaceVariant
                }
            }
        }
    }
}
