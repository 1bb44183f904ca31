#pragma once

#include "connection.h"
#include "table_schema.h"

namespace ledgra::db {

inline constexpr int kSchemaVersion = 9;

// All 22 tables in creation order.
const std::vector<TableInfo>& allTables();

// A lookup index. Indexes change no result and no file format, so they are
// not versioned: every open creates the ones a file lacks.
struct IndexInfo {
    const char* name;
    const char* table;
    const char* columns;
    const char* where = nullptr;  // partial index condition
    QString createSql() const;
};
const std::vector<IndexInfo>& allIndexes();

// An index whose columns or condition an upgrade step changed: files older
// than `changedAt` carry `former` under the same name. The step drops it, and
// the open that ends the upgrade makes today's form.
struct FormerIndex {
    int changedAt;
    IndexInfo former;
};
const std::vector<FormerIndex>& formerIndexes();
// The lookup indexes as a file of `version` has them: today's, or their form then.
std::vector<IndexInfo> indexesAtVersion(int version);

// The inventory's indexes, named where queries require them (INDEXED BY):
// live products by category, and the tracked, low and out-of-stock ones.
inline constexpr char kProductsListedIndex[] = "idx_products_listed";
inline constexpr char kProductsTrackedIndex[] = "idx_products_tracked";
inline constexpr char kProductsLowIndex[] = "idx_products_low";
inline constexpr char kProductsOutIndex[] = "idx_products_out";
// Creates the missing lookup indexes and the product name search.
void ensureIndexes(Connection& conn);

// Trigram full-text index of products.name_ar (SQLite FTS5), kept in step by
// triggers; a file without it gets it filled from the products.
inline const QString kProductNameSearch = QStringLiteral("products_name_search");
void ensureProductNameSearch(Connection& conn);

// Creates every table that exists at `version`, with that version's columns.
// Version kSchemaVersion is the full current schema; older versions serve
// tests that build files as earlier releases wrote them.
void createSchemaAtVersion(Connection& conn, int version);

// Brings a file from `fromVersion` (1..8) to the current version, one step at
// a time. Runs inside the caller's transaction.
void upgradeSchema(Connection& conn, int fromVersion);

// Opens the schema on a fresh connection: refuses files from a newer release
// untouched, switches on WAL + full sync and foreign keys, then creates or
// upgrades the schema and writes the version, all in one transaction.
void prepareSchema(Connection& conn);

int readUserVersion(Connection& conn);

}  // namespace ledgra::db
