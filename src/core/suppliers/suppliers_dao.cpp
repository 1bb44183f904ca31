/*
 * Stores suppliers and checks the supplier form. Reads skip rows marked is_deleted. saveSupplier
 * checks the name and phone against the column limits first. Then, in one transaction, it checks
 * the user's permission and either replaces an existing row or inserts a new one.
 */
#include "suppliers_dao.h"

#include "core/auth/permissions.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/formatting/trimmed_text.h"

namespace ledgra {

namespace {
// The limit comes from the Supplier table description. An unknown column gives -1, which the
// checks below read as no limit.
int maxLengthOf(const QString& column) {
    const db::ColumnInfo* info = db::tableFor<Supplier>().find(column);
    return info ? info->options.maxLength : -1;
}

}  // namespace

std::vector<Supplier> SuppliersDao::all() {
    return db::selectRows<Supplier>(m_db.connection(), QStringLiteral("is_deleted = 0"), {}, QStringLiteral("id"));
}

std::optional<Supplier> SuppliersDao::getById(std::int64_t id) {
    return db::selectOne<Supplier>(m_db.connection(), QStringLiteral("id = ? AND is_deleted = 0"), {id});
}

std::int64_t SuppliersDao::insertSupplier(const SuppliersCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

void SuppliersDao::updateSupplier(const Supplier& supplier) {
    db::replaceRow(m_db.connection(), supplier);
}

QString SuppliersDao::nameProblem(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) return QStringLiteral("الاسم مطلوب");
    const int max = maxLengthOf(QStringLiteral("name"));
    // Length is counted on the trimmed text, so surrounding spaces never push a name over the
    // limit.
    if (max >= 0 && db::characterCount(trimmed) > max) return QStringLiteral("الاسم أطول من %1 حرفاً").arg(max);
    return {};
}

QString SuppliersDao::phoneProblem(const QString& phone) {
    const int max = maxLengthOf(QStringLiteral("phone"));
    // An empty phone passes, because only its length is checked.
    if (max >= 0 && db::characterCount(phone.trimmed()) > max)
        return QStringLiteral("رقم الهاتف أطول من %1 حرفاً").arg(max);
    return {};
}

std::int64_t SuppliersDao::saveSupplier(std::optional<std::int64_t> id, const QString& name, const QString& phone,
                                        const QString& address, const QString& notes,
                                        std::optional<std::int64_t> userId) {
    // Both checks run before the transaction opens. When both fail, the name's reason is the one
    // thrown.
    for (const QString& problem : {nameProblem(name), phoneProblem(phone)})
        if (!problem.isEmpty()) throw ValidationError(problem, QStringLiteral("supplier refused: %1").arg(problem));
    Supplier row;
    row.name = name.trimmed();
    row.phone = trimmedOrNone(phone);
    row.address = trimmedOrNone(address);
    row.notes = trimmedOrNone(notes);
    row.isDeleted = false;
    return m_db.transaction([&] {
        // The permission is checked inside the transaction, so it is read as stored at the time of
        // the write.
        requirePermission(m_db, userId, Permission::manageCatalog);
        if (id) {
            // getById hides soft-deleted rows, so saving over a deleted supplier fails as not
            // found instead of bringing it back.
            if (!getById(*id))
                throw AppError(QStringLiteral("لم يتم العثور على المورد"),
                               QStringLiteral("supplier %1 not found").arg(*id));
            row.id = *id;
            updateSupplier(row);
            return *id;
        }
        return insertSupplier(SuppliersCompanion()
                                  .set(&Supplier::name, row.name)
                                  .set(&Supplier::phone, row.phone)
                                  .set(&Supplier::address, row.address)
                                  .set(&Supplier::notes, row.notes)
                                  .set(&Supplier::isDeleted, false));
    });
}

}  // namespace ledgra
