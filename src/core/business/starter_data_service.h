#pragma once

#include "core/database/app_database.h"

namespace ledgra {

// Seeding and repair run at every start and when the business type is chosen.
class StarterDataService {
public:
    explicit StarterDataService(AppDatabase& db) : m_db(db) {}

    // The readiness pass of start-up. The first statement opens the file and
    // creates or upgrades the schema.
    void ensureReady();

    // Writes the seeded value of every key that is missing or blank, in one
    // transaction. Returns the keys written.
    QStringList seedMissingSettings();

private:
    AppDatabase& m_db;
};

}  // namespace ledgra
