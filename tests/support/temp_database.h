#pragma once

#include "core/database/app_database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <memory>

namespace ledgra::test {

// A database file in its own temporary folder, removed with the fixture.
struct TempDatabase {
    QTemporaryDir dir;
    std::unique_ptr<AppDatabase> db;

    TempDatabase() : db(std::make_unique<AppDatabase>(path())) {}
    QString path() const { return dir.filePath(QStringLiteral("tallyra.db")); }
    AppDatabase& operator*() { return *db; }
    AppDatabase* operator->() { return db.get(); }
    void reopen() {
        db.reset();
        db = std::make_unique<AppDatabase>(path());
    }
};

// Delivers queued change notifications.
inline void processEvents() {
    QCoreApplication::processEvents();
}

}  // namespace ledgra::test
