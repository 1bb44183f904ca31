#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// Light or dark look; in memory only, so every start begins light.
class ThemeModeNotifier : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool dark READ isDark NOTIFY modeChanged)
    Q_PROPERTY(QString toggleLabel READ toggleLabel NOTIFY modeChanged)
    Q_PROPERTY(QString toggleIcon READ toggleIcon NOTIFY modeChanged)
public:
    enum class Mode { light, dark };
    Q_ENUM(Mode)

    static ThemeModeNotifier* create(QQmlEngine*, QJSEngine*);
    static ThemeModeNotifier* instance();

    Mode mode() const { return m_mode; }
    bool isDark() const { return m_mode == Mode::dark; }
    // Caption and icon of the sidebar entry that switches the look.
    QString toggleLabel() const;
    QString toggleIcon() const;
    Q_INVOKABLE void toggle();

signals:
    void modeChanged();

private:
    // Private: QML must reach the one shared instance through create().
    explicit ThemeModeNotifier(QObject* parent = nullptr) : QObject(parent) {}
    Mode m_mode = Mode::light;
};

}  // namespace ledgra
