#pragma once

// The large shop's 20,000 customers as the customer screens see them: one
// working copy of the generated shop, opened once and installed as the
// application's database, shared by the customer dialog's and the customers
// list's benchmarks.

#include "core/customers/customers_dao.h"
#include "core/database/app_database.h"
#include "core/database/database_provider.h"
#include "large_shop.h"

#include <QFile>
#include <QThread>
#include <memory>

namespace ledgra::bench {

class CustomerShop {
public:
    // As after the application's start-up: the searches' in-memory copy read.
    CustomerShop()
        : m_path(largeShopWorkingCopy(QStringLiteral("customer-screens-work.db"))),
          m_db(std::make_unique<AppDatabase>(m_path)) {
        m_db->customersDao().readMatchIndexInBackground();
        while (!m_db->customersDao().matchIndexReady()) QThread::msleep(1);
    }
    ~CustomerShop() {
        if (DatabaseProvider::current() == m_db.get()) DatabaseProvider::install(nullptr);
        m_db.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) QFile::remove(m_path + QLatin1String(suffix));
    }
    CustomerShop(const CustomerShop&) = delete;
    CustomerShop& operator=(const CustomerShop&) = delete;

    // Installed again on each use: other benchmarks of the run install their own copies.
    AppDatabase& db() {
        DatabaseProvider::install(m_db.get());
        return *m_db;
    }

private:
    QString m_path;
    std::unique_ptr<AppDatabase> m_db;
};

inline CustomerShop& customerShop() {
    static CustomerShop shop;
    return shop;
}

}  // namespace ledgra::bench
