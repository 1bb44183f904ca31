#pragma once

#include "core/database/app_database.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// How many invoices are held, for the button that lists them: counted in
// their index alone, and again after each committed change to invoices.
class HeldInvoicesCount : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit HeldInvoicesCount(QObject* parent = nullptr);

    int count() const { return m_count; }
    // Counts again (a failure is logged and shows none).
    Q_INVOKABLE void refresh();

signals:
    void countChanged();

private:
    int m_count = 0;
    Subscription m_watch;
};

}  // namespace ledgra
