/*
 * Stores print templates in print_templates and carries out the templates screen's edits. The DAO
 * methods each run statements on the shared connection. The print_templates functions pass each
 * edit through change, which opens a transaction, checks the user's permission inside it, runs the
 * edit and writes an audit line. A throw at any step leaves neither the edit nor its log line.
 * Name checks happen before any transaction is opened.
 */
#include "print_templates_dao.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/permissions.h"
#include "core/business/starter_data_service.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "paper_format.h"

namespace ledgra {

std::vector<PrintTemplate> PrintTemplatesDao::all() {
    // Ordered by the id column.
    return db::selectRows<PrintTemplate>(m_db.connection(), {}, {}, QStringLiteral("\"id\""));
}

std::optional<PrintTemplate> PrintTemplatesDao::byId(std::int64_t id) {
    return db::selectOne<PrintTemplate>(m_db.connection(), QStringLiteral("\"id\" = ?"), {id});
}

std::int64_t PrintTemplatesDao::insertTemplate(const PrintTemplatesCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

void PrintTemplatesDao::updateTemplate(const PrintTemplate& tpl) {
    db::replaceRow(m_db.connection(), tpl);
}

void PrintTemplatesDao::removeTemplate(std::int64_t id) {
    m_db.connection().execute(QStringLiteral("DELETE FROM print_templates WHERE id = ?"), {id});
}

// Clears every flagged row, then flags the one. If the id matches no row, the table is left with
// no default. If the second statement fails, the transaction keeps the old default.
void PrintTemplatesDao::setDefault(std::int64_t id) {
    m_db.transaction([&] {
        m_db.connection().exec(QStringLiteral("UPDATE print_templates SET is_default = 0 WHERE is_default <> 0"));
        m_db.connection().execute(QStringLiteral("UPDATE print_templates SET is_default = 1 WHERE id = ?"), {id});
    });
}

namespace print_templates {

namespace {
// Runs one change of the templates screen: the right checked inside the
// transaction, the change, and its audit line.
template <class F>
auto change(AppDatabase& db, std::optional<std::int64_t> userId, F&& work) {
    // change returns whatever the transaction returns: the first half of the pair that work
    // yields.
    return db.transaction([&] {
        // Checked before work runs, so a refused user changes nothing and gets no audit line.
        requirePermission(db, userId, Permission::changeShopSettings);
        // work returns the result for the caller and the text for the audit line.
        const auto [result, details] = work();
        db.auditLogDao().log(audit::settingsChanged, QStringLiteral("print_templates"), 0,
                             QStringLiteral("قوالب الطباعة: ") + details, userId);
        return result;
    });
}

// Throws AppError when the row is gone, for instance after another screen removed it, which rolls
// back the surrounding change.
PrintTemplate existing(AppDatabase& db, std::int64_t id) {
    auto tpl = db.printTemplatesDao().byId(id);
    if (!tpl)
        throw AppError(QStringLiteral("القالب لم يعد موجودا"), QStringLiteral("print template %1 not found").arg(id));
    return *tpl;
}
}  // namespace

QString nameProblem(const QString& name) {
    return name.trimmed().isEmpty() ? QStringLiteral("اكتب اسم القالب") : QString();
}

std::int64_t add(AppDatabase& db, std::optional<std::int64_t> userId, const QString& name, const QString& paperSize) {
    // A blank name is refused before a transaction opens.
    if (const QString problem = nameProblem(name); !problem.isEmpty()) throw ValidationError(problem);
    return change(db, userId, [&] {
        const auto id = db.printTemplatesDao().insertTemplate(PrintTemplatesCompanion()
                                                                  .set(&PrintTemplate::name, name)
                                                                  .set(&PrintTemplate::paperSize, PaperFormat::known(paperSize))
                                                                  .set(&PrintTemplate::showLogo, false)
                                                                  .set(&PrintTemplate::showTax, false)
                                                                  .set(&PrintTemplate::showBarcode, false)
                                                                  .set(&PrintTemplate::isDefault, false));
        return std::pair{id, QStringLiteral("إضافة «%1»").arg(name)};
    });
}

void edit(AppDatabase& db, std::optional<std::int64_t> userId, std::int64_t id, const QString& name,
          const QString& paperSize) {
    if (const QString problem = nameProblem(name); !problem.isEmpty()) throw ValidationError(problem);
    change(db, userId, [&] {
        PrintTemplate tpl = existing(db, id);
        // The audit line names the template as it was called before the edit.
        const QString before = tpl.name;
        tpl.name = name;
        tpl.paperSize = PaperFormat::known(paperSize);
        db.printTemplatesDao().updateTemplate(tpl);
        // The 0 only fills the pair; edit discards the result.
        return std::pair{0, QStringLiteral("تعديل «%1»").arg(before)};
    });
}

PrintTemplate remove(AppDatabase& db, std::optional<std::int64_t> userId, std::int64_t id) {
    return change(db, userId, [&] {
        const PrintTemplate tpl = existing(db, id);
        db.printTemplatesDao().removeTemplate(id);
        return std::pair{tpl, QStringLiteral("حذف «%1»").arg(tpl.name)};
    });
}

std::int64_t putBack(AppDatabase& db, std::optional<std::int64_t> userId, const PrintTemplate& removed) {
    return change(db, userId, [&] {
        auto row = PrintTemplatesCompanion::fromRecord(removed);
        // The id is cleared so the insert assigns a fresh one instead of reusing the removed
        // row's.
        row.unset(&PrintTemplate::id);
        const auto id = db.printTemplatesDao().insertTemplate(row);
        // setDefault also clears any other default, so the template put back regains its place as
        // the only default.
        if (removed.isDefault) db.printTemplatesDao().setDefault(id);
        return std::pair{id, QStringLiteral("استرجاع «%1» بعد حذفه").arg(removed.name)};
    });
}

void makeDefault(AppDatabase& db, std::optional<std::int64_t> userId, std::int64_t id) {
    change(db, userId, [&] {
        const PrintTemplate tpl = existing(db, id);
        db.printTemplatesDao().setDefault(id);
        return std::pair{0, QStringLiteral("«%1» القالب الافتراضي").arg(tpl.name)};
    });
}

int restoreDefaults(AppDatabase& db, std::optional<std::int64_t> userId) {
    return change(db, userId, [&] {
        // Counts rows before and after the starter service runs. 4 before and 6 after reports 2
        // added.
        const auto before = db.printTemplatesDao().all().size();
        StarterDataService(db).ensureDefaultPrintTemplates();
        const int added = static_cast<int>(db.printTemplatesDao().all().size() - before);
        return std::pair{added, QStringLiteral("استرجاع القوالب الافتراضية (%1)").arg(added)};
    });
}

}  // namespace print_templates

}  // namespace ledgra
