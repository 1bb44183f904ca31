#include "csv_export.h"

#include "core/csv_import/formula_guard.h"
#include "core/database/connection.h"
#include "core/errors/app_error.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>

namespace ledgra::csv_export {

namespace {
QString fieldText(const db::SqlValue& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return QString::number(*i);
    // The shortest text that reads back as the same number.
    if (const auto* d = std::get_if<double>(&value)) return QString::number(*d, 'g', QLocale::FloatingPointShortest);
    // Only text can be taken for a formula: numbers, negative ones too, stay numbers.
    if (const auto* text = std::get_if<QString>(&value)) return csv::guardFormula(*text);
    return {};
}

QByteArray line(const QStringList& fields) {
    QStringList escaped;
    escaped.reserve(fields.size());
    for (const QString& field : fields) escaped << escapeField(field);
    return escaped.join(u',').toUtf8() + '\n';
}
}  // namespace

const QStringList& tables() {
    static const QStringList list{"products",      "categories", "customers",     "suppliers",
                                  "invoices",      "invoice_items", "expenses",   "cash_sessions",
                                  "refunds",       "loyalty_transactions", "audit_log"};
    return list;
}

QString encodingDescription() {
    return QStringLiteral("الترميز: UTF-8 مع علامة ترتيب البايت (BOM)، والفاصل فاصلة");
}

QString escapeField(const QString& text) {
    const bool quote = text.contains(u',') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r');
    if (!quote) return text;
    QString doubled = text;
    doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QString fileNameFor(const QString& table) {
    return QStringLiteral("export_%1.csv").arg(table);
}

QString exportTable(db::Connection& db, const QString& table, const QString& folder) {
    if (!tables().contains(table))
        throw AppError(QStringLiteral("لا يمكن تصدير هذا الجدول"), QStringLiteral("table not exportable: %1").arg(table));
    const QString path = QDir(folder).filePath(fileNameFor(table));
    QSaveFile file(path);  // replaces an earlier export only once complete
    auto failed = [&] {
        return AppError(QStringLiteral("تعذر كتابة ملف التصدير %1").arg(fileNameFor(table)),
                        QStringLiteral("writing %1 failed: %2").arg(path, file.errorString()));
    };
    if (!file.open(QIODevice::WriteOnly)) throw failed();
    auto write = [&](const QByteArray& bytes) {
        if (file.write(bytes) != bytes.size()) throw failed();
    };
    // The name comes from the fixed list above, never from input. Each row
    // goes to the file as it is read: a million invoice items never sit in
    // memory at once.
    db::Statement& st = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
    st.bindAll({});
    try {
        const int columns = st.columnCount();
        bool first = true;
        QStringList fields;
        fields.reserve(columns);
        while (st.step()) {
            if (first) {
                first = false;
                for (int c = 0; c < columns; ++c) fields << st.columnName(c);
                write(QByteArray("\xEF\xBB\xBF") + line(fields));
            }
            fields.clear();
            for (int c = 0; c < columns; ++c) fields << fieldText(st.value(c));
            write(line(fields));
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    if (!file.commit()) throw failed();
    return path;
}

}  // namespace ledgra::csv_export
