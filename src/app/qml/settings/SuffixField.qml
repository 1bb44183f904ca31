import QtQuick
import QtQuick.Controls
import Tallyra

// A labelled field with its unit ("%", the currency) at the far end.
AppTextField {
    id: suffixed
    property string suffix: ""
    field.rightPadding: 16
    field.leftPadding: suffix !== "" ? 44 : 16
    Label {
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
