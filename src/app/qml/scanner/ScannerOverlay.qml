import QtQuick
import Tallyra

// Over the camera's picture: the page darkened outside the scanning frame,
// the frame's glow, outline and corner brackets, and the moving scan line.
Item {
    id: overlay
    // The frame and its measures, as the scanner's view model gives them.
    property rect frame: Qt.rect(0, 0, 0, 0)
    property real cornerRadius: 0
    property real bracketLength: 0
    property color accent: Theme.primary
    property bool scanning: false

    Canvas {
        id: canvas
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            const f = overlay.frame
            const r = overlay.cornerRadius
            ctx.reset()
            function framePath(inset) {
                ctx.roundedRect(f.x + inset, f.y + inset, f.width - 2 * inset, f.height - 2 * inset,
                                Math.max(0, r - inset), Math.max(0, r - inset))
            }
            // Everything outside the frame, darkened.
            ctx.beginPath()
            ctx.rect(0, 0, width, height)
            framePath(0)
            ctx.fillRule = Qt.OddEvenFill
            ctx.fillStyle = Qt.rgba(0, 0, 0, 0.62)
            ctx.fill()
            // The glow, the thin white outline and the inner line.
            ctx.save()
            ctx.shadowBlur = 18
            ctx.shadowColor = Theme.withAlpha(overlay.accent, 0.32)
            ctx.strokeStyle = Theme.withAlpha(overlay.accent, 0.32)
            ctx.lineWidth = 9
            ctx.beginPath(); framePath(0); ctx.stroke()
            ctx.restore()
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.68)
            ctx.lineWidth = 1.2
            ctx.beginPath(); framePath(0); ctx.stroke()
            ctx.strokeStyle = Qt.rgba(0, 0, 0, 0.12)
            ctx.lineWidth = 1
            ctx.beginPath(); framePath(5); ctx.stroke()
            // The corner brackets, 2 inside the frame: colour, then a white core.
            const len = overlay.bracketLength
            const l = f.x + 2, t = f.y + 2, ri = f.x + f.width - 2, b = f.y + f.height - 2
            function brackets() {
                ctx.beginPath()
                ctx.moveTo(l, t + len); ctx.lineTo(l, t); ctx.lineTo(l + len, t)
                ctx.moveTo(ri - len, t); ctx.lineTo(ri, t); ctx.lineTo(ri, t + len)
                ctx.moveTo(l, b - len); ctx.lineTo(l, b); ctx.lineTo(l + len, b)
                ctx.moveTo(ri - len, b); ctx.lineTo(ri, b); ctx.lineTo(ri, b - len)
                ctx.stroke()
            }
            ctx.lineCap = "round"
            ctx.lineJoin = "round"
            ctx.strokeStyle = Qt.tint(overlay.accent, Qt.rgba(1, 1, 1, 0.18))
            ctx.lineWidth = 4.5
            brackets()
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.82)
            ctx.lineWidth = 1.4
            brackets()
        }
    }
    onFrameChanged: canvas.requestPaint()
    onAccentChanged: canvas.requestPaint()
    onWidthChanged: canvas.requestPaint()
    onHeightChanged: canvas.requestPaint()

    // The scan line: 24 in from the frame's sides and top, down the frame
    // less 48 and back, 1450 ms each way.
    Rectangle {
        id: scanLine
        visible: overlay.scanning && overlay.frame.width > 48
        x: overlay.frame.x + 24
        width: Math.max(0, overlay.frame.width - 48)
        height: 3
        radius: 1.5
        property real travel: 0
        y: overlay.frame.y + 24 + travel * Math.max(0, overlay.frame.height - 48)
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "transparent" }
            GradientStop { position: 0.25; color: Theme.withAlpha(overlay.accent, 0.9) }
            GradientStop { position: 0.5; color: Qt.rgba(1, 1, 1, 0.92) }
            GradientStop { position: 0.75; color: Theme.withAlpha(overlay.accent, 0.9) }
            GradientStop { position: 1.0; color: "transparent" }
        }
        SequentialAnimation on travel {
            running: scanLine.visible
            loops: Animation.Infinite
            NumberAnimation { from: 0; to: 1; duration: 1450; easing.type: Easing.InOutSine }
            NumberAnimation { from: 1; to: 0; duration: 1450; easing.type: Easing.InOutSine }
        }
    }
}
