#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ledgra {

// The till's keyboard: one table of actions, their keys and their Arabic
// names. The screens bind their shortcuts to it, the buttons show its hints
// and the help overlay lists it, so a key shown is always the key that works.
class TillKeys : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{title, rows: [{keys, label}]}] in the order the help overlay shows them.
    Q_PROPERTY(QVariantList helpSections READ helpSections CONSTANT)
public:
    using QObject::QObject;

    struct Entry {
        const char* action;    // "pay", "method_cash"...; empty for keys handled by a field
        QStringList sequences;  // what Shortcut takes; the first one is the hint
        QString keysText;       // as the help overlay writes the keys
        QString label;
        const char* section;    // "sale", "cart", "checkout"
    };
    static const std::vector<Entry>& table();

    // The key sequences of an action ("pay" → F12, Ctrl+Return, Ctrl+Enter); empty when unknown.
    Q_INVOKABLE static QStringList sequences(const QString& action);
    // The short hint a button shows ("F12"); empty when unknown.
    Q_INVOKABLE static QString hint(const QString& action);
    // The payment method's action name: "method_" + code.
    Q_INVOKABLE static QString methodAction(const QString& methodCode);
    static QVariantList helpSections();
};

}  // namespace ledgra
