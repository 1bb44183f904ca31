#pragma once

// One definition per table: a list of columns bound to the record's fields by
// member pointer. DDL, parameter binding, row reading, length validation and
// JSON all come from this definition (see table_ops.h, schema_sql.cpp).

#include "core/formatting/date_extensions.h"
#include "sql_value.h"

#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

namespace ledgra::db {

enum class ColumnKind { Integer, Real, Text, Boolean, DateTime };

// SQL expression for "insert time" defaults.
inline constexpr const char* kNowDefault = "CAST(strftime('%s', CURRENT_TIMESTAMP) AS INTEGER)";

// Optional parts of a column, written with designated initialisers:
//   column("name_ar", &Category::nameAr, {.minLength = 1, .maxLength = 100})
struct ColumnOptions {
    const char* defaultSql = nullptr;  // SQL default expression, e.g. "0", kNowDefault, "'available'"
    int minLength = 0;
    int maxLength = -1;                // -1: no limit
    const char* references = nullptr;  // e.g. "products (id)"
    bool autoId = false;               // INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT
    bool primaryKey = false;           // plain PRIMARY KEY (settings.key)
    int sinceVersion = 1;              // schema version that added the column
};

// Type-independent description of one column.
struct ColumnInfo {
    QString name;   // snake_case column name
    QString field;  // camelCase record field / JSON key
    ColumnKind kind = ColumnKind::Text;
    bool nullable = false;
    ColumnOptions options;

    bool hasDefault() const { return options.defaultSql != nullptr || options.autoId; }
    // Column definition as used in CREATE TABLE and ALTER TABLE ADD COLUMN.
    QString definitionSql() const;
};

QString camelCaseOf(const QString& snake);

// Length as column limits count it: characters (code points), so a letter
// outside the BMP counts once, not as its two UTF-16 units.
qsizetype characterCount(const QString& text);

// ----------------------------------------------------------- field codecs

template <class T>
struct FieldCodec;

template <>
struct FieldCodec<std::int64_t> {
    static constexpr ColumnKind kind = ColumnKind::Integer;
    static SqlValue toSql(std::int64_t v) { return v; }
    static std::int64_t fromSql(const SqlValue& v) {
        if (auto i = std::get_if<std::int64_t>(&v)) return *i;
        if (auto d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
        if (auto s = std::get_if<QString>(&v)) return s->toLongLong();
        return 0;
    }
    static QJsonValue toJson(std::int64_t v) { return QJsonValue(static_cast<qint64>(v)); }
};

template <>
struct FieldCodec<bool> {
    static constexpr ColumnKind kind = ColumnKind::Boolean;
    static SqlValue toSql(bool v) { return std::int64_t{v ? 1 : 0}; }
    static bool fromSql(const SqlValue& v) { return FieldCodec<std::int64_t>::fromSql(v) != 0; }
    static QJsonValue toJson(bool v) { return QJsonValue(v); }
};

template <>
struct FieldCodec<double> {
    static constexpr ColumnKind kind = ColumnKind::Real;
    static SqlValue toSql(double v) { return v; }
    static double fromSql(const SqlValue& v) {
        if (auto d = std::get_if<double>(&v)) return *d;
        if (auto i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
        if (auto s = std::get_if<QString>(&v)) return s->toDouble();
        return 0.0;
    }
    static QJsonValue toJson(double v) { return QJsonValue(v); }
};

template <>
struct FieldCodec<QString> {
    static constexpr ColumnKind kind = ColumnKind::Text;
    static SqlValue toSql(const QString& v) { return v; }
    static QString fromSql(const SqlValue& v) {
        if (auto s = std::get_if<QString>(&v)) return *s;
        if (auto i = std::get_if<std::int64_t>(&v)) return QString::number(*i);
        if (auto d = std::get_if<double>(&v)) return QString::number(*d);
        return {};
    }
    static QJsonValue toJson(const QString& v) { return QJsonValue(v); }
};

// Date-times are whole seconds since the epoch in SQL, local time in records,
// milliseconds since the epoch in JSON.
template <>
struct FieldCodec<QDateTime> {
    static constexpr ColumnKind kind = ColumnKind::DateTime;
    static SqlValue toSql(const QDateTime& v) { return static_cast<std::int64_t>(v.toSecsSinceEpoch()); }
    static QDateTime fromSql(const SqlValue& v) {
        return DateExtensions::fromEpochSeconds(FieldCodec<std::int64_t>::fromSql(v));
    }
    static QJsonValue toJson(const QDateTime& v) { return QJsonValue(static_cast<qint64>(v.toMSecsSinceEpoch())); }
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static constexpr ColumnKind kind = FieldCodec<T>::kind;
    static SqlValue toSql(const std::optional<T>& v) { return v ? FieldCodec<T>::toSql(*v) : SqlValue{}; }
    static std::optional<T> fromSql(const SqlValue& v) {
        if (isNull(v)) return std::nullopt;
        return FieldCodec<T>::fromSql(v);
    }
    static QJsonValue toJson(const std::optional<T>& v) {
        return v ? FieldCodec<T>::toJson(*v) : QJsonValue(QJsonValue::Null);
    }
};

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

// ------------------------------------------------------------- columns

template <class R>
struct Column : ColumnInfo {
    std::size_t offset = 0;  // identifies the member for companions
    std::function<SqlValue(const R&)> read;
    std::function<void(R&, const SqlValue&)> write;
    std::function<QJsonValue(const R&)> json;
};

template <class R, class T>
std::size_t memberOffset(T R::*member) {
    static const R probe{};
    return static_cast<std::size_t>(reinterpret_cast<const char*>(&(probe.*member)) -
                                    reinterpret_cast<const char*>(&probe));
}

template <class R, class T>
Column<R> column(const char* name, T R::*member, ColumnOptions options = {}) {
    Column<R> c;
    c.name = QString::fromLatin1(name);
    c.field = camelCaseOf(c.name);
    c.kind = FieldCodec<T>::kind;
    c.nullable = kIsOptional<T>;
    c.options = options;
    c.offset = memberOffset(member);
    c.read = [member](const R& r) { return FieldCodec<T>::toSql(r.*member); };
    c.write = [member](R& r, const SqlValue& v) { r.*member = FieldCodec<T>::fromSql(v); };
    c.json = [member](const R& r) { return FieldCodec<T>::toJson(r.*member); };
    return c;
}

template <class R>
Column<R> idColumn(std::int64_t R::*member) {
    return column("id", member, {.autoId = true});
}

template <class R>
class Table {
public:
    Table(const char* name, std::vector<Column<R>> columns, int sinceVersion = 1)
        : m_name(QString::fromLatin1(name)), m_columns(std::move(columns)), m_sinceVersion(sinceVersion) {}

    const QString& name() const { return m_name; }
    const std::vector<Column<R>>& columns() const { return m_columns; }
    int sinceVersion() const { return m_sinceVersion; }
    std::vector<ColumnInfo> columnInfos() const { return {m_columns.begin(), m_columns.end()}; }

    template <class T>
    int indexOf(T R::*member) const {
        const std::size_t off = memberOffset(member);
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            if (m_columns[i].offset == off) return static_cast<int>(i);
        return -1;
    }
    const Column<R>* find(const QString& columnName) const {
        for (const auto& c : m_columns)
            if (c.name == columnName) return &c;
        return nullptr;
    }
    // Comma-separated quoted column list, in written order.
    const QString& selectList() const {
        if (m_selectList.isEmpty()) {
            QStringList names;
            for (const auto& c : m_columns) names << u'"' + c.name + u'"';
            m_selectList = names.join(QStringLiteral(", "));
        }
        return m_selectList;
    }

private:
    QString m_name;
    std::vector<Column<R>> m_columns;
    int m_sinceVersion;
    mutable QString m_selectList;
};

// Type-erased view of a table for schema creation and migrations.
struct TableInfo {
    QString name;
    int sinceVersion = 1;
    std::vector<ColumnInfo> columns;

    // CREATE TABLE IF NOT EXISTS with the columns that exist at `version`.
    QString createSql(int version) const;
};

template <class R>
TableInfo tableInfo(const Table<R>& t) {
    return TableInfo{t.name(), t.sinceVersion(), t.columnInfos()};
}

// Copy-with-changes for any record: `withField(product, &Product::stockQty, 5)`.
template <class R, class T>
R withField(R record, T R::*member, std::type_identity_t<T> value) {
    record.*member = std::move(value);
    return record;
}

}  // namespace ledgra::db
