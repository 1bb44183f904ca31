#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRectF>

class QQuickWindow;

namespace ledgra {

// When the control that holds the keyboard gets the focus mark, and where the
// mark goes. Apart from the tracker, so that it is tried on items without a window.
namespace focus_mark {

// Whether `item`, holding the keyboard, is marked: a control the keyboard can
// reach (activeFocusOnTab) that did not take the focus from a mouse click.
// Text inputs draw their own focused outline; containers that only pass the
// focus on (focus scopes, loaders, a popup's own item, the window's
// `contentItem`) are never marked.
bool marks(const QQuickItem* item, const QQuickItem* contentItem = nullptr);

// The part of `item` the user sees as the control: its background when it
// shows one (a button's insets leave room around it), else its own bounds.
const QQuickItem* shapeOf(const QQuickItem* item);

// The ring's rectangle in `target`'s coordinates: the control's shape grown by
// `outset`, cut to what its clipping ancestors and `target` let be seen.
// Empty when no part of the control is in sight.
QRectF markRect(const QQuickItem* item, const QQuickItem* target, qreal outset);

// The ring's corner radius: the shape's own radius grown by `outset`, else
// `fallback`; at most half the rectangle's shorter side.
qreal markRadius(const QQuickItem* item, const QRectF& rect, qreal outset, qreal fallback);

// Whether the key `key` presses `control`, the button holding the keyboard:
// Enter or Return do, as Space does, on a button the mark is round. A button
// clicked with the mouse keeps the focus but not the mark, and lets Enter go
// on to its screen: a scanner's Enter never presses the last button clicked.
bool enterPresses(const QQuickItem* control, int key);

}  // namespace focus_mark

// The rules for the shared controls in QML (`FocusMarkRules.pressOnEnter`).
class FocusMarkRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FocusMarkRules(QObject* parent = nullptr) : QObject(parent) {}
    // For a control's `Keys.onPressed`: when `focus_mark::enterPresses`, emits
    // the control's `clicked()` and accepts `keyEvent`; otherwise leaves the
    // key to whatever comes after.
    Q_INVOKABLE void pressOnEnter(QQuickItem* control, QObject* keyEvent) const;
};

// Follows the window's keyboard focus for the one focus mark (FocusMark.qml):
// whether the mark shows, and its rectangle and radius in `target`'s
// coordinates. While a control is marked the rectangle is placed again after
// every animation step of the window, so the mark moves and scrolls with it;
// with nothing marked it does no work per frame.
class FocusMarkTracker : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The item that draws the mark; its window is the one followed.
    Q_PROPERTY(QQuickItem* target READ target WRITE setTarget NOTIFY targetChanged)
    // Room between the control's edge and the ring.
    Q_PROPERTY(qreal outset READ outset WRITE setOutset NOTIFY outsetChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY markChanged)
    Q_PROPERTY(QRectF rect READ rect NOTIFY markChanged)
    Q_PROPERTY(qreal radius READ radius NOTIFY markChanged)
    // The control the mark is around, or null.
    Q_PROPERTY(QQuickItem* markedItem READ markedItem NOTIFY markChanged)
public:
    explicit FocusMarkTracker(QObject* parent = nullptr) : QObject(parent) {}

    QQuickItem* target() const { return m_target; }
    void setTarget(QQuickItem* target);
    qreal outset() const { return m_outset; }
    void setOutset(qreal outset);
    bool shown() const { return m_shown; }
    QRectF rect() const { return m_rect; }
    qreal radius() const { return m_radius; }
    QQuickItem* markedItem() const { return m_shown ? m_candidate.data() : nullptr; }

signals:
    void targetChanged();
    void outsetChanged();
    void markChanged();

private:
    void followWindow();
    void focusMoved();
    void place();
    void setMark(bool shown, const QRectF& rect, qreal radius);

    QPointer<QQuickItem> m_target;
    QPointer<QQuickWindow> m_window;
    // The focused control when the rules mark it; placed on every frame.
    QPointer<QQuickItem> m_candidate;
    QMetaObject::Connection m_windowConnection;
    QMetaObject::Connection m_focusConnection;
    QMetaObject::Connection m_frameConnection;
    qreal m_outset = 3;
    bool m_shown = false;
    QRectF m_rect;
    qreal m_radius = 0;
};

}  // namespace ledgra
