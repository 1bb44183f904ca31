import QtQuick
import QtQuick.Controls
import Tallyra

// A labelled field with its unit ("%", the currency) at the far end; the
// typed text stops short of the unit, however long the unit is.
AppTextField {
    id: suffixed
    property string suffix: ""
    field.rightPadding: 16
    field.leftPadding: suffix !== "" ? unit.implicitWidth + unit.anchors.leftMargin + 10 : 16
    Label {
        id: unit
        objectName: "fieldSuffix"
        parent: suffixed.field
        visible: suffixed.suffix !== ""
        anchors.verticalCenter: parent.verticalCenter
        LayoutMirroring.enabled: false  // the unit sits at the field's far (left) end
        anchors.left: parent.left
        anchors.leftMargin: 14
        text: suffixed.suffix
        font.pixelSize: Theme.fontSubtitle
        color: Theme.onSurfaceVariant
    }
}
