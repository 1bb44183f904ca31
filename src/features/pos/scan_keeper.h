#pragma once

#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <vector>

namespace ledgra {

// Keeps every keystroke meant for the till's search field. A cashier scans
// the moment the sales screen appears, right after a dialog closes and after
// the system print dialog: keys that would land on nothing go to the field,
// the field takes the keyboard back whenever it comes to rest nowhere, and
// keys typed between a sign-in and the sales screen being built are held and
// replayed into the field in order.
class ScanKeeper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
public:
    // Where a key pressed in the window goes.
    enum class Route { pass, hold, toField };
    // What the window looks like when a key arrives.
    struct KeyContext {
        bool press = true;
        int key = 0;
        QString text;
        Qt::KeyboardModifiers modifiers;
        bool holding = false;
        bool fieldShown = false;
        bool popupOpen = false;
        bool focusTakesText = false;  // the focused item is a text field (the till's or another)
    };
    static Route route(const KeyContext& context);

    // The one keeper of the application, also QML's.
    static ScanKeeper& instance();
    static ScanKeeper* create(QQmlEngine*, QJSEngine*);

    // The sales screen's search field while it is shown; held keys are replayed into it.
    Q_INVOKABLE void attach(QQuickItem* field);
    Q_INVOKABLE void detach(QQuickItem* field);
    // From a sign-in attempt until the sales screen's field is attached (or
    // `release`, or a few seconds without it): keys are held for the field.
    Q_INVOKABLE void hold();
    // Ends a hold without a field and hands back the text held, so the PIN
    // pad keeps digits typed during a failed attempt. Nothing else is replayed.
    Q_INVOKABLE QString release();
    bool holding() const { return m_holding; }
    QQuickItem* field() const { return m_field; }

    // Whether a popup that takes the keyboard (a dialog, the drawer) is open in `window`.
    static bool popupOpen(QQuickWindow* window);

signals:
    void holdingChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScanKeeper(QObject* parent = nullptr);
    bool fieldShownIn(QQuickWindow* window) const;
    void replay();
    void setHolding(bool holding);
    // After the focus moved: the field takes it back when it rests nowhere.
    void reclaimSoon();
    void reclaim();
    void followWindow(QQuickWindow* window);

    QPointer<QQuickItem> m_field;
    QPointer<QQuickWindow> m_window;
    QMetaObject::Connection m_focusWatch;
    struct HeldKey {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    std::vector<HeldKey> m_held;
    QTimer m_holdLimit;
    bool m_holding = false;
    bool m_replaying = false;
    bool m_reclaimQueued = false;
};

}  // namespace ledgra
