#include "scan_keeper.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QQuickWindow>

namespace ledgra {

namespace {

Q_LOGGING_CATEGORY(lcScan, "tallyra.scan", QtInfoMsg)

// Long enough for a slow start of the sales screen; short enough that keys
// typed on a screen that never asks for them are not swallowed for long.
constexpr int kHoldLimitMs = 5000;

// Enter, or the line feed some scanners end a code with.
bool endsCode(int key, const QString& text) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || text == QLatin1String("\n") || text == QLatin1String("\r");
}

// A character a scanner or a typist puts into a field: not a control
// character and not a space (Space presses a focused button).
bool typesText(const QString& text) {
    return !text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace();
}

}  // namespace

ScanKeeper::ScanKeeper(QObject* parent) : QObject(parent) {
    m_holdLimit.setSingleShot(true);
    m_holdLimit.setInterval(kHoldLimitMs);
    connect(&m_holdLimit, &QTimer::timeout, this, [this] {
        if (!m_holding) return;
        qCInfo(lcScan) << "no sales screen took the" << m_held.size() << "keys held since the sign-in; dropped";
        release();
    });
    if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

ScanKeeper& ScanKeeper::instance() {
    static ScanKeeper* keeper = new ScanKeeper(QCoreApplication::instance());
    return *keeper;
}

ScanKeeper* ScanKeeper::create(QQmlEngine*, QJSEngine*) {
    ScanKeeper* keeper = &instance();
    QJSEngine::setObjectOwnership(keeper, QJSEngine::CppOwnership);
    return keeper;
}

ScanKeeper::Route ScanKeeper::route(const KeyContext& c) {
    // A text field that has the keyboard takes its keys, even during a hold.
    if (c.focusTakesText) return Route::pass;
    if (c.holding) return typesText(c.text) || endsCode(c.key, c.text) || c.key == Qt::Key_Backspace ? Route::hold : Route::pass;
    if (!c.press || !c.fieldShown || c.popupOpen) return Route::pass;
    if (c.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return Route::pass;
    return typesText(c.text) ? Route::toField : Route::pass;
}

bool ScanKeeper::popupOpen(QQuickWindow* window) {
    if (!window) return false;
    // Open popups live on the window's overlay. A tooltip neither takes the
    // keyboard nor blocks the screen; a dialog or the drawer does while it is
    // open or opening (the keyboard is inside it), not once it is closing.
    const QQuickItem* focus = window->activeFocusItem();
    for (QQuickItem* layer : window->contentItem()->childItems()) {
        if (!layer->inherits("QQuickOverlay")) continue;
        for (QQuickItem* item : layer->childItems()) {
            if (!item->isVisible() || !item->inherits("QQuickPopupItem")) continue;
            const QObject* popup = item->parent();
            if (!popup || !(popup->property("modal").toBool() || popup->property("focus").toBool())) continue;
            const bool keyboardInside = focus && (focus == item || item->isAncestorOf(focus));
            if (popup->property("opened").toBool() || keyboardInside) return true;
        }
    }
    return false;
}

bool ScanKeeper::fieldShownIn(QQuickWindow* window) const {
    return m_field && m_field->window() == window && m_field->isVisible() && m_field->isEnabled();
}

bool ScanKeeper::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || m_replaying) return false;
    auto* window = qobject_cast<QQuickWindow*>(watched);
    if (!window) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    const QQuickItem* focus = window->activeFocusItem();
    KeyContext context;
    context.press = type == QEvent::KeyPress;
    context.key = key->key();
    context.text = key->text();
    context.modifiers = key->modifiers();
    context.holding = m_holding;
    context.fieldShown = fieldShownIn(window);
    context.popupOpen = context.fieldShown && popupOpen(window);
    context.focusTakesText = focus && focus->flags().testFlag(QQuickItem::ItemAcceptsInputMethod);
    switch (route(context)) {
    case Route::pass:
        return false;
    case Route::hold:
        if (context.press)
            m_held.push_back({key->key(), key->modifiers(), key->text()});
        return true;
    case Route::toField:
        // The window delivers the key to the focused item, now the field.
        m_field->forceActiveFocus(Qt::OtherFocusReason);
        return false;
    }
    return false;
}

void ScanKeeper::attach(QQuickItem* field) {
    if (!field) return;
    m_field = field;
    if (!field->window()) {
        // Not in a window yet: attach again once it is.
        connect(field, &QQuickItem::windowChanged, this, [this, field](QQuickWindow* window) {
            if (window && m_field == field) attach(field);
        }, Qt::SingleShotConnection);
        return;
    }
    followWindow(field->window());
    if (m_holding) replay();
    else reclaim();
}

void ScanKeeper::detach(QQuickItem* field) {
    if (field && m_field == field) m_field.clear();
}

void ScanKeeper::hold() {
    if (m_holding) return;  // a hold under way keeps what it holds
    m_held.clear();
    setHolding(true);
    m_holdLimit.start();
}

QString ScanKeeper::release() {
    QString text;
    for (const auto& key : m_held)
        if (typesText(key.text)) text += key.text;
    m_held.clear();
    setHolding(false);
    m_holdLimit.stop();
    return text;
}

void ScanKeeper::setHolding(bool holding) {
    if (m_holding == holding) return;
    m_holding = holding;
    emit holdingChanged();
}

void ScanKeeper::replay() {
    auto held = std::move(m_held);
    m_held.clear();
    setHolding(false);
    m_holdLimit.stop();
    QQuickWindow* window = m_field ? m_field->window() : nullptr;
    if (!window) return;
    m_field->forceActiveFocus(Qt::OtherFocusReason);
    if (!held.empty()) qCInfo(lcScan) << held.size() << "keys typed while the sales screen was built go to its field";
    m_replaying = true;
    for (const auto& key : held) {
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(window, &press);
        QKeyEvent releaseEvent(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(window, &releaseEvent);
    }
    m_replaying = false;
}

void ScanKeeper::followWindow(QQuickWindow* window) {
    if (m_window == window) return;
    QObject::disconnect(m_focusWatch);
    m_window = window;
    m_focusWatch = connect(window, &QQuickWindow::activeFocusItemChanged, this, &ScanKeeper::reclaimSoon);
}

void ScanKeeper::reclaimSoon() {
    // A closing popup hands the focus back in steps; look once they are done.
    if (m_reclaimQueued) return;
    m_reclaimQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_reclaimQueued = false;
        reclaim();
    });
}

void ScanKeeper::reclaim() {
    QQuickWindow* window = m_field ? m_field->window() : nullptr;
    if (!window || !fieldShownIn(window) || popupOpen(window) || m_field->hasActiveFocus()) return;
    // Focus resting on something a user can act on (a button reached with
    // Tab, another field) stays there; anything else returns it to the field.
    const QQuickItem* focus = window->activeFocusItem();
    const bool restsOnControl =
        focus && focus != window->contentItem() &&
        (focus->activeFocusOnTab() || focus->flags().testFlag(QQuickItem::ItemAcceptsInputMethod));
    if (!restsOnControl) m_field->forceActiveFocus(Qt::OtherFocusReason);
}

}  // namespace ledgra
