#pragma once

#include <QString>
#include <QStringList>

namespace ledgra {

namespace db {
class Connection;
}

// The main tables as CSV files "export_<table>.csv" in the documents folder.
// UTF-8 with a byte-order mark, so spreadsheet programs read the Arabic text
// as UTF-8; fields follow RFC 4180 (quoted when they hold a comma, a quotation
// mark, a line feed or a carriage return; quotation marks doubled); lines end
// with a line feed. A text cell that a spreadsheet would run as a formula
// (= + - @, tab, carriage return first) is written after a single quotation
// mark (core/csv_import/formula_guard.h); numbers are written as they are. Rows are
// written to the file as they are read, so memory stays flat for any table.
namespace csv_export {

// The exported tables, in export order. Nothing else is ever exported.
const QStringList& tables();
// Shown on the screen beside the export.
QString encodingDescription();
QString escapeField(const QString& text);
QString fileNameFor(const QString& table);
// Writes one table of the open file to `folder`; returns the file's path. A
// table without rows gives an empty file. Throws AppError for a table outside
// the list and on database or file errors.
QString exportTable(db::Connection& db, const QString& table, const QString& folder);

}  // namespace csv_export

}  // namespace ledgra
