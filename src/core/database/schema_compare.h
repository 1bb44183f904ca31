#pragma once

#include "connection.h"

#include <QMap>
#include <QStringList>
#include <vector>

namespace ledgra::db {

// One object of a file's schema and what it means, independent of column
// order and of how its SQL was spelled: a table column by column (type, NOT
// NULL, default, key, CHECK), its foreign keys and automatic indexes; an index
// with its columns and condition; a view or trigger by its SQL.
struct SchemaObject {
    QString kind;  // "table", "index", "view" or "trigger"
    QString name;
    QStringList facts;  // sorted
    // Made by every open when missing (lookup indexes, the product name
    // search): a file may lack it, but one it has must match.
    bool createdOnOpen = false;
};

// Keyed by "kind name". SQLite's own tables (sqlite_sequence, statistics) are left out.
using SchemaDescription = QMap<QString, SchemaObject>;

SchemaDescription describeSchema(Connection& conn);

// Every row of `sql`, its cells joined by "|" (NULL as "∅"): schema facts, and
// rows a test compares as text.
QStringList rowsOf(Connection& conn, const QString& sql, const SqlParams& params = {});

// The schema this build gives a file of `version`: its tables at that
// version, and the indexes and product name search that opening adds (those
// whose columns exist then), marked createdOnOpen.
SchemaDescription expectedSchemaAt(int version);

struct SchemaDifference {
    QString kind;
    QString name;
    bool missing = false;     // expected, absent from the file
    bool unexpected = false;  // in the file, not expected
    QStringList missingFacts;     // what the file lacks of the expected object
    QStringList unexpectedFacts;  // what the file has that is not expected
    // Columns named by the differing facts of a table (missing, extra or changed).
    QStringList columns() const;
    // "table customers: missing column phone: TEXT|0|∅|0 checks ; ..."
    QString describe() const;
};

// What differs between a file's schema and the expected one; empty when they
// match. An expected object that is createdOnOpen may be missing.
std::vector<SchemaDifference> compareSchemas(const SchemaDescription& actual, const SchemaDescription& expected);

// Every difference described, one a line.
QString describeDifferences(const std::vector<SchemaDifference>& differences);

}  // namespace ledgra::db
