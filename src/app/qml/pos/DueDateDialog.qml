import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tallyra

// A month calendar for the repayment date of a credit sale; days outside
// `from` … `to` cannot be chosen.
AppDialog {
    id: dialog
    objectName: "dueDateDialog"
    property date from
    property date to
    signal picked(date chosen)

    function openAt(start) {
        grid.month = start.getMonth()
        grid.year = start.getFullYear()
        dialog.open()
    }
    function shiftMonth(step) {
        const d = new Date(grid.year, grid.month + step, 1)
        grid.month = d.getMonth()
        grid.year = d.getFullYear()
    }
    function dayKey(d) { return d.getFullYear() * 10000 + d.getMonth() * 100 + d.getDate() }

    title: "موعد السداد"
    width: Math.min(380, (parent ? parent.width : 380) - 24)
    // Takes the keyboard, so Escape closes this one and not the checkout below.
    focus: true

    contentItem: ColumnLayout {
        spacing: 8
        RowLayout {
            Layout.fillWidth: true
            ToolButton {
                Layout.preferredWidth: 44; Layout.preferredHeight: 44
                contentItem: AppIcon { name: "chevron_right"; size: 22 }
                Accessible.name: "الشهر السابق"
                onClicked: dialog.shiftMonth(-1)
            }
            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "\u2066" + grid.year + "-" + String(grid.month + 1).padStart(2, "0") + "\u2069"
                font.pixelSize: Theme.fontSubtitle
                font.weight: Font.DemiBold
                color: Theme.onSurface
            }
            ToolButton {
                Layout.preferredWidth: 44; Layout.preferredHeight: 44
                contentItem: AppIcon { name: "chevron_left"; size: 22 }
                Accessible.name: "الشهر التالي"
                onClicked: dialog.shiftMonth(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            locale: grid.locale
        }
        MonthGrid {
            id: grid
            Layout.fillWidth: true
            locale: Qt.locale("ar_EG")
            delegate: Label {
                required property var model
                readonly property bool allowed: model.month === grid.month
                    && dialog.dayKey(model.date) >= dialog.dayKey(dialog.from)
                    && dialog.dayKey(model.date) <= dialog.dayKey(dialog.to)
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                height: 40
                text: model.date.getDate()
                opacity: allowed ? 1 : 0.3
                color: Theme.onSurface
            }
            onClicked: (d) => {
                if (d.getMonth() !== grid.month) return
                if (dialog.dayKey(d) < dialog.dayKey(dialog.from) || dialog.dayKey(d) > dialog.dayKey(dialog.to)) return
                dialog.picked(d)
                dialog.close()
            }
        }
        Button {
            Layout.alignment: Qt.AlignLeft
            text: "إلغاء"
            flat: true
            implicitHeight: 44
            onClicked: dialog.close()
        }
    }
}
