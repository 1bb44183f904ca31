import QtQuick
import QtQuick.Controls
import Qt5Compat.GraphicalEffects
import Tallyra

// Full-screen branded loading screen: an orbit ring around the logo badge,
// the brand name, a message and an indeterminate bar.
Item {
    id: root
    property string message: ""
    // Runs 0 → 1 → 0 over 1,700 ms each way, forever.
    property real t: 0

    SequentialAnimation on t {
        loops: Animation.Infinite
        running: root.visible
        NumberAnimation { from: 0; to: 1; duration: 1700 }
        NumberAnimation { from: 1; to: 0; duration: 1700 }
    }

    function easeInOutCubic(x) { return x < 0.5 ? 4 * x * x * x : 1 - Math.pow(-2 * x + 2, 3) / 2 }
    function easeInOut(x) { return x < 0.5 ? 2 * x * x : 1 - Math.pow(-2 * x + 2, 2) / 2 }

    RadialGradient {
        anchors.fill: parent
        verticalOffset: -0.35 * height / 2
        horizontalRadius: 1.15 * Math.min(width, height)
        verticalRadius: horizontalRadius
        gradient: Gradient {
            GradientStop { position: 0.0; color: Theme.withAlpha(Theme.primaryContainer, 0.34) }
            GradientStop { position: 0.5; color: Theme.surface }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 22

        Item {
            id: orbit
            width: 178
            height: 178
            anchors.horizontalCenter: parent.horizontalCenter

            Canvas {
                id: ring
                anchors.fill: parent
                rotation: root.t * 360
                antialiasing: true
                property color track: Theme.withAlpha(Theme.surfaceContainerHighest, 0.65)
                property color c1: Theme.primary
                property color c2: Theme.amber
                property color c3: Theme.tertiary
                onTrackChanged: requestPaint()
                onC1Changed: requestPaint()
                onC3Changed: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const cx = width / 2, cy = height / 2
                    const r = Math.min(width, height) / 2 - 7
                    ctx.lineWidth = 8
                    ctx.strokeStyle = Qt.rgba(track.r, track.g, track.b, track.a)
                    ctx.beginPath()
                    ctx.arc(cx, cy, r, 0, 2 * Math.PI)
                    ctx.stroke()
                    const g = ctx.createConicalGradient(cx, cy, Math.PI / 2)
                    g.addColorStop(0.0, c1)
                    g.addColorStop(0.33, c2)
                    g.addColorStop(0.66, c3)
                    g.addColorStop(1.0, c1)
                    ctx.strokeStyle = g
                    ctx.lineCap = "round"
                    ctx.beginPath()
                    ctx.arc(cx, cy, r, -Math.PI / 2, -Math.PI / 2 + 1.18 * Math.PI)
                    ctx.stroke()
                    ctx.fillStyle = c2
                    ctx.beginPath()
                    ctx.arc(cx + 0.72 * r, cy - 0.7 * r, 5, 0, 2 * Math.PI)
                    ctx.fill()
                }
            }

            Rectangle {
                id: badge
                width: 132
                height: 132
                radius: 66
                anchors.centerIn: parent
                color: Theme.surface
                layer.enabled: true
                layer.effect: DropShadow {
                    radius: 24
                    samples: 49
                    verticalOffset: 8
                    color: Theme.withAlpha(Theme.primary, 0.22)
                }
                AppLogoMark {
                    size: 96
                    anchors.centerIn: parent
                    scale: 0.94 + 0.10 * root.easeInOutCubic(root.t)
                    opacity: 0.72 + 0.28 * root.easeInOut(root.t)
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "تاليرا"
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontHero
            font.weight: Font.Black
            color: Theme.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.message
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            font.family: Theme.fontFamily
            font.pixelSize: Theme.fontSubtitle
            font.bold: true
            color: Theme.onSurfaceVariant
        }

        // Indeterminate bar: a segment sliding along a rounded track.
        Rectangle {
            id: track
            width: 190
            height: 5
            radius: 2.5
            anchors.horizontalCenter: parent.horizontalCenter
            color: Theme.withAlpha(Theme.surfaceContainerHighest, 0.8)
            clip: true
            Rectangle {
                id: segment
                width: track.width * 0.38
                height: track.height
                radius: 2.5
                color: Theme.mix(Theme.primary, Theme.amber, root.t)
                NumberAnimation on x {
                    from: -segment.width
                    to: track.width
                    duration: 1200
                    loops: Animation.Infinite
                    running: root.visible
                    easing.type: Easing.InOutQuad
                }
            }
        }

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Tallyra"
            font.family: "Noto Sans"
            font.pixelSize: Theme.fontCaption
            color: Theme.outline
        }
    }
}
