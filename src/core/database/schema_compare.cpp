#include "schema_compare.h"

#include "core/errors/app_error.h"
#include "schema.h"

#include <QSet>

namespace ledgra::db {

namespace {

QString normalisedSql(QString sql) {
    // The quotes go first, then whitespace is collapsed and all spaces removed before lowercasing,
    // so `"qty" >= 0` and `QTY>=0` both become `qty>=0`; spaces inside string literals are removed
    // as well.
    sql.remove(u'"');
    return sql.simplified().remove(u' ').toLower();
}

// Column (or "<table>" for table constraints) -> its CHECK clauses, read from
// the CREATE TABLE text; columns added later are appended to that text by SQLite.
QMap<QString, QStringList> checksOf(const QString& createSql) {
    QMap<QString, QStringList> checks;
    const qsizetype open = createSql.indexOf(u'(');
    const qsizetype close = createSql.lastIndexOf(u')');
    // Text with no parenthesised body yields an empty map.
    if (open < 0 || close <= open) return checks;
    QStringList defs;
    QString current;
    int depth = 0;
    QChar quote;
    // Splits the body at commas only at depth 0 and outside quotes, so the comma in CHECK (x IN
    // (1, 2)) or in a quoted default stays inside its definition.
    for (const QChar ch : createSql.mid(open + 1, close - open - 1)) {
        if (!quote.isNull()) {
            // A quote closes only on the same character; a doubled quote as in 'it''s' closes and
            // reopens, which leaves the state unchanged after the pair.
            if (ch == quote) quote = QChar();
        } else if (ch == u'\'' || ch == u'"') {
            quote = ch;
        } else if (ch == u'(') {
            ++depth;
        } else if (ch == u')') {
            --depth;
        } else if (ch == u',' && depth == 0) {
            defs << current;
            current.clear();
            continue;
        }
        current += ch;
    }
    // The last definition has no trailing comma, so it is added after the loop.
    defs << current;
    static const QStringList tableConstraints{"constraint", "primary", "unique", "check", "foreign"};
    for (const QString& raw : defs) {
        const QString def = raw.trimmed();
        QString name = def.section(u' ', 0, 0).remove(u'"');
        // A definition that starts with a table-constraint keyword, such as CHECK (a < b) or
        // CONSTRAINT c CHECK (...), is filed under "<table>"; any other definition is filed under
        // its first word, the column name.
        if (tableConstraints.contains(name.toLower())) name = QStringLiteral("<table>");
        // Finds every CHECK in one definition, searching again from one past the last match.
        for (qsizetype at = def.indexOf(QStringLiteral("CHECK"), 0, Qt::CaseInsensitive); at >= 0;
             at = def.indexOf(QStringLiteral("CHECK"), at + 1, Qt::CaseInsensitive)) {
            const qsizetype start = def.indexOf(u'(', at);
            if (start < 0) break;
            int level = 0;
            qsizetype end = start;
            // Counts parentheses from the opening one, so in CHECK (x IN (1,2)) the level returns
            // to 0 at the outer close and the loop stops there; if the parentheses are unbalanced,
            // the scan runs to the end of the definition.
            for (; end < def.size(); ++end) {
                if (def[end] == u'(') ++level;
                if (def[end] == u')' && --level == 0) break;
            }
            // The clause is kept with its outer parentheses, e.g. CHECK ("qty" >= 0) becomes
            // (qty>=0).
            checks[name] << normalisedSql(def.mid(start, end - start + 1));
        }
    }
    return checks;
}

// "unique|origin|partial columns name,desc,coll;..." of one index.
QString indexFacts(Connection& conn, const QString& table, const QString& index) {
    // The origin column is SQLite's c, u or pk, which says whether the index came from CREATE
    // INDEX, a UNIQUE constraint or the primary key.
    const QStringList listed =
        rowsOf(conn, QStringLiteral("SELECT \"unique\", origin, partial FROM pragma_index_list(?) WHERE name = ?"),
               {table, index});
    // key = 1 keeps only the indexed columns and drops xinfo's auxiliary rowid entries; seqno
    // keeps them in index order.
    const QStringList columns = rowsOf(
        conn, QStringLiteral("SELECT name, \"desc\", coll FROM pragma_index_xinfo(?) WHERE key = 1 ORDER BY seqno"),
        {index});
    // Gives, for example, "1|u|0 columns code|0|BINARY".
    return listed.join(u' ') + QStringLiteral(" columns ") + columns.join(u',');
}

QString keyOf(const QString& kind, const QString& name) {
    return kind + u' ' + name;
}

bool isProductNameSearch(const QString& name) {
    // Also matches objects named with an underscore suffix, such as the shadow tables FTS5 creates
    // for its table.
    return name == kProductNameSearch || name.startsWith(kProductNameSearch + u'_');
}

}  // namespace

QStringList rowsOf(Connection& conn, const QString& sql, const SqlParams& params) {
    QStringList rows;
    auto& st = conn.prepare(sql);
    st.bindAll(params);
    while (st.step()) {
        QStringList cells;
        // NULL is shown as ∅ so that a NULL default cannot be confused with an empty text.
        for (int i = 0; i < st.columnCount(); ++i) cells << (st.isNullAt(i) ? QStringLiteral("∅") : st.textValue(i));
        rows << cells.join(u'|');
    }
    // Resetting leaves the prepared statement ready to be run again.
    st.reset();
    return rows;
}

SchemaDescription describeSchema(Connection& conn) {
    SchemaDescription out;
    const QStringList objects =
        rowsOf(conn, QStringLiteral("SELECT type, name, tbl_name, IFNULL(sql, '') FROM sqlite_master"));
    for (const QString& object : objects) {
        const QString type = object.section(u'|', 0, 0);
        const QString name = object.section(u'|', 1, 1);
        const QString table = object.section(u'|', 2, 2);
        // Taking everything from the fourth field on keeps SQL that itself contains | intact.
        const QString sql = object.section(u'|', 3);
        // Skips SQLite's internal tables, such as sqlite_sequence and sqlite_stat1.
        if (type == QStringLiteral("table") && name.startsWith(QStringLiteral("sqlite_"))) continue;
        // The name of an automatic index depends on the position of its constraint, so it becomes
        // a fact of its table and is matched by its columns instead of its name.
        if (type == QStringLiteral("index") && name.startsWith(QStringLiteral("sqlite_autoindex_"))) {
            // Named by position: part of its table, told apart by its columns.
            SchemaObject& owner = out[keyOf(QStringLiteral("table"), table)];
            owner.kind = QStringLiteral("table");
            owner.name = table;
            owner.facts << QStringLiteral("automatic index ") + indexFacts(conn, table, name);
            continue;
        }
        SchemaObject& entry = out[keyOf(type, name)];
        entry.kind = type;
        entry.name = name;
        if (type == QStringLiteral("table")) {
            // For a virtual table, the module and its arguments (for example the tokenizer) appear
            // only in the SQL, so that SQL is recorded as a fact.
            if (sql.startsWith(QStringLiteral("CREATE VIRTUAL TABLE"), Qt::CaseInsensitive))
                entry.facts << QStringLiteral("virtual ") + normalisedSql(sql);
            const auto checks = checksOf(sql);
            for (const QString& column : rowsOf(
                     conn, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM pragma_table_info(?)"),
                     {name})) {
                const QString columnName = column.section(u'|', 0, 0);
                // The fact reads, for example, "column qty: INTEGER|1|0|0 checks (qty>=0)", which
                // is type, NOT NULL, default and key, followed by that column's checks.
                entry.facts << QStringLiteral("column %1: %2 checks %3")
                                   .arg(columnName, column.section(u'|', 1),
                                        checks.value(columnName).join(QStringLiteral(" and ")));
            }
            if (checks.contains(QStringLiteral("<table>")))
                entry.facts << QStringLiteral("checks ") + checks.value(QStringLiteral("<table>")).join(u' ');
            // Each foreign key becomes "from|table|to|on_update|on_delete".
            for (const QString& key : rowsOf(conn,
                                             QStringLiteral("SELECT \"from\", \"table\", \"to\", on_update, on_delete "
                                                            "FROM pragma_foreign_key_list(?)"),
                                             {name}))
                entry.facts << QStringLiteral("foreign key ") + key;
        } else if (type == QStringLiteral("index")) {
            entry.facts << QStringLiteral("on ") + table + u' ' + indexFacts(conn, table, name) + u' ' +
                               normalisedSql(sql);
        } else {
            // Views and triggers are compared by their normalised SQL alone.
            entry.facts << normalisedSql(sql);
        }
    }
    for (SchemaObject& object : out) object.facts.sort();
    return out;
}

SchemaDescription expectedSchemaAt(int version) {
    Connection conn(QStringLiteral(":memory:"));
    createSchemaAtVersion(conn, version);
    // The indexes an open adds; one whose columns came later cannot be made at this version.
    QSet<QString> onOpen;
    for (const auto& index : indexesAtVersion(version)) {
        try {
            // An index whose columns do not exist yet at this version fails here; it is left out,
            // so it is neither expected nor marked createdOnOpen.
            conn.exec(index.createSql());
            onOpen << keyOf(QStringLiteral("index"), QString::fromLatin1(index.name));
        } catch (const DatabaseError&) {
        }
    }
    ensureProductNameSearch(conn);
    SchemaDescription expected = describeSchema(conn);
    for (SchemaObject& object : expected)
        object.createdOnOpen = onOpen.contains(keyOf(object.kind, object.name)) || isProductNameSearch(object.name);
    return expected;
}

QStringList SchemaDifference::columns() const {
    QStringList names;
    for (const QStringList* facts : {&missingFacts, &unexpectedFacts})
        for (const QString& fact : *facts)
            if (fact.startsWith(QStringLiteral("column "))) {
                // mid(7) removes "column " and the text before ':' is the name; a changed column
                // appears in both lists but is recorded once.
                const QString column = fact.mid(7).section(u':', 0, 0);
                if (!names.contains(column)) names << column;
            }
    return names;
}

QString SchemaDifference::describe() const {
    QString text = kind + u' ' + name + QStringLiteral(": ");
    // An object that is wholly missing or unexpected is reported by status; a missing one does not
    // list its facts.
    if (missing) return text + QStringLiteral("missing");
    if (unexpected) return text + QStringLiteral("not expected: ") + unexpectedFacts.join(QStringLiteral("; "));
    QStringList parts;
    for (const QString& fact : missingFacts) parts << QStringLiteral("expected ") + fact;
    for (const QString& fact : unexpectedFacts) parts << QStringLiteral("found ") + fact;
    return text + parts.join(QStringLiteral("; "));
}

std::vector<SchemaDifference> compareSchemas(const SchemaDescription& actual, const SchemaDescription& expected) {
    std::vector<SchemaDifference> differences;
    // QMap iterates in key order, so differences come out sorted by "kind name": first those of
    // expected objects, then the unexpected ones.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const SchemaObject& want = it.value();
        const auto found = actual.constFind(it.key());
        if (found == actual.cend()) {
            // The fields are kind, name, missing, unexpected, missingFacts and unexpectedFacts;
            // the object's facts are kept as missingFacts, although describe() does not print
            // them.
            if (!want.createdOnOpen) differences.push_back({want.kind, want.name, true, false, want.facts, {}});
            continue;
        }
        SchemaDifference difference{want.kind, want.name, false, false, {}, {}};
        // Facts are matched by membership only, so a changed column shows up as one fact missing
        // and one unexpected.
        for (const QString& fact : want.facts)
            if (!found->facts.contains(fact)) difference.missingFacts << fact;
        for (const QString& fact : found->facts)
            if (!want.facts.contains(fact)) difference.unexpectedFacts << fact;
        if (!difference.missingFacts.isEmpty() || !difference.unexpectedFacts.isEmpty())
            differences.push_back(std::move(difference));
    }
    for (auto it = actual.cbegin(); it != actual.cend(); ++it)
        if (!expected.contains(it.key()))
            differences.push_back({it->kind, it->name, false, true, {}, it->facts});
    return differences;
}

QString describeDifferences(const std::vector<SchemaDifference>& differences) {
    QStringList lines;
    for (const auto& difference : differences) lines << difference.describe();
    return lines.join(u'\n');
}

}  // namespace ledgra::db
