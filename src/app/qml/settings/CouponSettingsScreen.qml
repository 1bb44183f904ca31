import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// The discount coupons: one card per coupon with its switch and delete, and
// a button that starts a new one.
Rectangle {
    id: root
    color: Theme.background
    property alias vm: vm
    // Opened from the settings hub: a back button in the title bar.
    property bool showBack: false
    signal backRequested()
    property alias dialog: couponDialog

    CouponSettingsViewModel {
        auth: Bootstrap.auth
        id: vm
        onFinished: (ok, text) => { if (!ok) messageBar.show(text, "error") }
    }
    Component.onCompleted: vm.load()

    function newCoupon() {
        if (vm.prepareNew()) couponDialog.start()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0
        AppBar {
            title: "كوبونات الخصم"
            showBack: root.showBack
            onBackRequested: root.backRequested()
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            ColumnLayout {
                objectName: "emptyCoupons"
                visible: vm.count === 0
                anchors.centerIn: parent
                width: Math.min(420, parent.width - 32)
                spacing: 8
                AppIcon {
                    Layout.alignment: Qt.AlignHCenter
                    name: "local_offer"; size: 48; color: Theme.onSurfaceVariant
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "لا توجد كوبونات بعد"
                    font.pixelSize: Theme.fontTitle; font.weight: Font.Bold; color: Theme.onSurface
                }
                Label {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "أنشئ كوبون برقم عشوائي أو اربطه برقم تلفون أو اسم عميل."
                    font.pixelSize: Theme.fontBody; color: Theme.onSurfaceVariant
                    wrapMode: Text.WordWrap
                }
            }

            ListView {
                id: list
                objectName: "couponList"
                anchors.fill: parent
                visible: vm.count > 0
                model: vm
                clip: true
                spacing: 10
                topMargin: 12
                bottomMargin: 96
                ScrollBar.vertical: ScrollBar {}
                readonly property real columnWidth: Math.min(720, width - 32)
                delegate: Rectangle {
                    id: card
                    required property int index
                    required property string code
                    required property string initials
                    required property string description
                    required property bool active
                    Accessible.role: Accessible.ListItem
                    Accessible.name: code
                    Accessible.description: description
                    x: (list.width - list.columnWidth) / 2
                    width: list.columnWidth
                    implicitHeight: row.implicitHeight + 24
                    radius: 14
                    color: Theme.surface
                    border.color: Theme.outlineVariant
                    RowLayout {
                        id: row
                        anchors.fill: parent
                        anchors.margins: 12
                        spacing: 12
                        Rectangle {
                            Layout.preferredWidth: 44; Layout.preferredHeight: 44; radius: 22
                            color: card.active ? Theme.primaryContainer : Theme.surfaceContainerHigh
                            Label {
                                anchors.centerIn: parent
                                text: card.initials
                                font.pixelSize: Theme.fontSubtitle; font.weight: Font.Bold
                                color: Theme.onPrimaryContainer
                            }
                        }
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            TextEdit {
                                Layout.fillWidth: true
                                readOnly: true
                                selectByMouse: true
                                text: card.code
                                horizontalAlignment: Text.AlignLeft  // the start edge
                                font.pixelSize: Theme.fontTitle; font.weight: Font.Bold
                                font.family: Theme.fontFamily
                                color: Theme.onSurface
                                selectionColor: Theme.primaryContainer
                                selectedTextColor: Theme.onPrimaryContainer
                            }
                            Label {
                                Layout.fillWidth: true
                                text: card.description
                                font.pixelSize: Theme.fontSmall; color: Theme.onSurfaceVariant
                                wrapMode: Text.WordWrap
                            }
                        }
                        Switch {
                            objectName: "couponActive" + card.index
                            checked: card.active
                            Accessible.name: "تفعيل الكوبون " + card.code
                            onToggled: vm.setActive(card.index, checked)
                        }
                        Button {
                            objectName: "couponDelete" + card.index
                            flat: true
                            implicitHeight: 44
                            text: "حذف"
                            Accessible.name: "حذف الكوبون " + card.code
                            contentItem: Label {
                                text: "حذف"
                                font.pixelSize: Theme.fontBody; font.weight: Font.DemiBold
                                color: Theme.danger
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                            }
                            onClicked: vm.remove(card.index)
                        }
                    }
                }
            }

            RoundButton {
                objectName: "newCouponButton"
                anchors.right: parent.right  // the end edge
                anchors.bottom: parent.bottom
                anchors.margins: 20
                height: 56
                width: newRow.implicitWidth + 40
                radius: 16
                text: "كوبون جديد"
                Accessible.name: text
                background: Rectangle { radius: 16; color: Theme.primary }
                contentItem: RowLayout {
                    id: newRow
                    spacing: 8
                    AppIcon { name: "add"; size: 22; color: Theme.onPrimary }
                    Label { text: "كوبون جديد"; font.pixelSize: Theme.fontBodyLarge; font.weight: Font.DemiBold; color: Theme.onPrimary }
                }
                onClicked: root.newCoupon()
            }
        }
    }

    CouponDialog { id: couponDialog; vm: vm }

    MessageBar {
        id: messageBar
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
