#pragma once

#include "core/auth/auth_notifier.h"
#include "route_access.h"

#include <QDateTime>
#include <QUrl>
#include <QObject>
#include <QVariantList>

namespace ledgra {

// The application's one router: the current path, the redirect on every
// navigation, and what the frame offers. Access is decided here, so no path
// can build a page the signed-in role may not open.
class AppRouter : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentPath READ currentPath NOTIFY pathChanged)
    Q_PROPERTY(QString currentTitle READ currentTitle NOTIFY pathChanged)
    // The file showing the current path; empty for a path without a screen yet.
    Q_PROPERTY(QUrl currentScreenUrl READ currentScreenUrl NOTIFY pathChanged)
    Q_PROPERTY(bool inShell READ inShell NOTIFY pathChanged)
    Q_PROPERTY(QVariantList sidebarItems READ sidebarItemsList NOTIFY menuChanged)
    Q_PROPERTY(QVariantList compactItems READ compactItemsList NOTIFY menuChanged)
    Q_PROPERTY(QVariantList bottomItems READ bottomItemsList NOTIFY menuChanged)
    // The entry of the current path in each menu; -1 when the menu has none.
    Q_PROPERTY(int sidebarIndex READ sidebarIndex NOTIFY currentEntryChanged)
    Q_PROPERTY(int compactIndex READ compactIndex NOTIFY currentEntryChanged)
    Q_PROPERTY(int bottomIndex READ bottomIndex NOTIFY currentEntryChanged)
    Q_PROPERTY(QString businessTypeName READ businessTypeNameText NOTIFY menuChanged)
public:
    enum class FrameLayout { SalesWithDrawer, Sidebar, BottomBar };
    Q_ENUM(FrameLayout)
    enum class BackResult { NavigatedHome, ShowExitHint, ExitApp };
    Q_ENUM(BackResult)

    AppRouter(AuthNotifier& auth, BusinessType type, QObject* parent = nullptr);

    QString currentPath() const { return m_path; }
    QString currentTitle() const { return routes::screenTitle(m_path, m_type); }
    QUrl currentScreenUrl() const;
    // Every screen file of the table (the frame's and the settings hub's).
    Q_INVOKABLE QList<QUrl> screenUrls() const;
    bool inShell() const { return m_path != routes::login; }
    BusinessType businessType() const { return m_type; }
    QString businessTypeNameText() const { return businessTypeName(m_type); }
    void setBusinessType(BusinessType type);

    // "go": replaces the location; the redirect decides where it ends.
    Q_INVOKABLE void go(const QString& path);
    Q_INVOKABLE bool canAccess(const QString& path) const;
    // Frame for a window `width` wide showing `path`.
    Q_INVOKABLE ledgra::AppRouter::FrameLayout layoutFor(double width, const QString& path) const;
    Q_INVOKABLE bool compactBottomBar(double width) const { return width < 360; }
    // System back on a screen of the frame (pushed screens are closed by QML first).
    Q_INVOKABLE ledgra::AppRouter::BackResult back();
    static QString exitHint() { return QStringLiteral("اضغط رجوع مرة أخرى للخروج"); }
    Q_INVOKABLE QString exitHintText() const { return exitHint(); }

    QVariantList sidebarItemsList() const { return toList(menu(Menu::sidebar)); }
    QVariantList compactItemsList() const { return toList(menu(Menu::rail)); }
    QVariantList bottomItemsList() const { return toList(menu(Menu::bottomBar)); }
    int sidebarIndex() const { return indexOfCurrent(Menu::sidebar); }
    int compactIndex() const { return indexOfCurrent(Menu::rail); }
    int bottomIndex() const { return indexOfCurrent(Menu::bottomBar); }

signals:
    void pathChanged();
    void menuChanged();
    void currentEntryChanged();  // after either of them

private:
    void restart();  // the router is rebuilt at "/login" after every sign-in or sign-out
    enum class Menu { sidebar, rail, bottomBar };
    // The entries of a menu the signed-in role may open.
    std::vector<NavItem> menu(Menu which) const;
    int indexOfCurrent(Menu which) const;
    static QVariantList toList(const std::vector<NavItem>& items);

    AuthNotifier& m_auth;
    BusinessType m_type;
    QString m_path = routes::login;
    std::optional<QDateTime> m_lastBackOnPos;
};

}  // namespace ledgra
