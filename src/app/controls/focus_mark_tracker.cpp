#include "focus_mark_tracker.h"

#include <QQuickWindow>
#include <algorithm>

namespace ledgra {

namespace focus_mark {

namespace {
QQuickItem* itemProperty(const QQuickItem* item, const char* name) {
    return qvariant_cast<QQuickItem*>(item->property(name));
}
}  // namespace

bool marks(const QQuickItem* item, const QQuickItem* contentItem) {
    if (!item || item == contentItem) return false;
    // Containers take the focus only to hand it on; a ring around a whole
    // page or dialog says nothing about where the keyboard is.
    if (item->inherits("QQuickFocusScope") || item->inherits("QQuickLoader") || item->inherits("QQuickPopupItem"))
        return false;
    if (!item->activeFocusOnTab()) return false;
    // Fields draw their own focused outline, and a caret.
    if (item->flags().testFlag(QQuickItem::ItemAcceptsInputMethod)) return false;
    // Controls say how the focus came; other items the keyboard reaches by Tab
    // count as reached by the keyboard.
    const QVariant reason = item->property("focusReason");
    bool known = false;
    const int why = reason.toInt(&known);
    return !(known && why == Qt::MouseFocusReason);
}

const QQuickItem* shapeOf(const QQuickItem* item) {
    const QQuickItem* background = itemProperty(item, "background");
    if (background && background->isVisible() && background->width() > 0 && background->height() > 0) return background;
    return item;
}

QRectF markRect(const QQuickItem* item, const QQuickItem* target, qreal outset) {
    if (!item || !target) return {};
    const QQuickItem* shape = shapeOf(item);
    const QRectF bounds = shape->mapRectToItem(target, QRectF(0, 0, shape->width(), shape->height()));
    QRectF seen = bounds;
    QRectF ring = bounds.adjusted(-outset, -outset, outset, outset);
    // What a scrolled list or a dialog's field area cuts off is not marked,
    // and the ring does not spill over what lies outside it.
    for (const QQuickItem* a = shape->parentItem(); a; a = a->parentItem()) {
        if (!a->clip()) continue;
        const QRectF cut = a->mapRectToItem(target, a->clipRect());
        seen &= cut;
        ring &= cut;
    }
    const QRectF room(0, 0, target->width(), target->height());
    seen &= room;
    if (seen.isEmpty()) return {};
    return ring & room;
}

qreal markRadius(const QQuickItem* item, const QRectF& rect, qreal outset, qreal fallback) {
    qreal own = -1;
    if (item) {
        const QVariant radius = shapeOf(item)->property("radius");
        bool known = false;
        const qreal value = radius.toReal(&known);
        if (known && value > 0) own = value + outset;
    }
    const qreal wanted = own > 0 ? own : fallback;
    return std::clamp(wanted, qreal(0), std::min(rect.width(), rect.height()) / 2);
}

bool enterPresses(const QQuickItem* control, int key) {
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && marks(control);
}

}  // namespace focus_mark

void FocusMarkRules::pressOnEnter(QQuickItem* control, QObject* keyEvent) const {
    if (!control || !keyEvent) return;
    if (!focus_mark::enterPresses(control, keyEvent->property("key").toInt())) {
        keyEvent->setProperty("accepted", false);
        return;
    }
    keyEvent->setProperty("accepted", true);
    if (!QMetaObject::invokeMethod(control, "clicked"))
        qWarning("FocusMarkRules: %s has no clicked() to press", control->metaObject()->className());
}

void FocusMarkTracker::setTarget(QQuickItem* target) {
    if (m_target == target) return;
    if (m_target) disconnect(m_target, &QQuickItem::windowChanged, this, nullptr);
    m_target = target;
    if (m_target) connect(m_target, &QQuickItem::windowChanged, this, &FocusMarkTracker::followWindow);
    emit targetChanged();
    followWindow();
}

void FocusMarkTracker::setOutset(qreal outset) {
    if (qFuzzyCompare(m_outset, outset)) return;
    m_outset = outset;
    emit outsetChanged();
    place();
}

void FocusMarkTracker::followWindow() {
    QQuickWindow* window = m_target ? m_target->window() : nullptr;
    if (window == m_window) return;
    disconnect(m_focusConnection);
    m_window = window;
    if (m_window)
        m_focusConnection =
            connect(m_window, &QQuickWindow::activeFocusItemChanged, this, &FocusMarkTracker::focusMoved);
    focusMoved();
}

// The rules are read when the focus moves, not again while it stays: a
// control clicked with the mouse keeps no mark when the window is activated
// again later.
void FocusMarkTracker::focusMoved() {
    QQuickItem* focused = m_window ? m_window->activeFocusItem() : nullptr;
    const bool marked = m_window && focus_mark::marks(focused, m_window->contentItem());
    m_candidate = marked ? focused : nullptr;
    disconnect(m_frameConnection);
    if (m_candidate)
        m_frameConnection = connect(m_window, &QQuickWindow::afterAnimating, this, &FocusMarkTracker::place);
    place();
}

void FocusMarkTracker::place() {
    QQuickItem* item = m_candidate;
    if (!item || !m_target || !item->isVisible() || !item->isEnabled()) {
        setMark(false, m_rect, m_radius);
        return;
    }
    const QRectF rect = focus_mark::markRect(item, m_target, m_outset);
    if (rect.isEmpty()) {
        setMark(false, m_rect, m_radius);
        return;
    }
    setMark(true, rect, focus_mark::markRadius(item, rect, m_outset, 8 + m_outset));
}

void FocusMarkTracker::setMark(bool shown, const QRectF& rect, qreal radius) {
    if (shown == m_shown && rect == m_rect && qFuzzyCompare(radius, m_radius)) return;
    m_shown = shown;
    m_rect = rect;
    m_radius = radius;
    emit markChanged();
}

}  // namespace ledgra
