#pragma once

#include "core/database/app_database.h"
#include "core/database/tables/service_tables.h"

namespace ledgra {

class PrintTemplatesDao {
public:
    explicit PrintTemplatesDao(AppDatabase& db) : m_db(db) {}

    // Every template in table order.
    std::vector<PrintTemplate> all();
    std::optional<PrintTemplate> byId(std::int64_t id);
    std::int64_t insertTemplate(const PrintTemplatesCompanion& companion);
    // Replaces the whole row with that id.
    void updateTemplate(const PrintTemplate& tpl);
    // Removes the row for good (templates have no deleted mark).
    void removeTemplate(std::int64_t id);
    // That one template becomes the default and no other is, in one transaction.
    void setDefault(std::int64_t id);

private:
    AppDatabase& m_db;
};

// What the templates screen changes, as `userId`: each checks inside its one
// transaction that the user, as stored, may change the shop's settings, and
// writes who changed which template to the audit log. Throw AppError (or
// ValidationError for a name the table refuses); nothing is written then.
namespace print_templates {
// A blank name is refused with this message; a name is stored as typed.
QString nameProblem(const QString& name);
std::int64_t add(AppDatabase& db, std::optional<std::int64_t> userId, const QString& name, const QString& paperSize);
// Changes the name and paper; the other fields stay as they are.
void edit(AppDatabase& db, std::optional<std::int64_t> userId, std::int64_t id, const QString& name,
          const QString& paperSize);
// Returns the removed row, so it can be put back.
PrintTemplate remove(AppDatabase& db, std::optional<std::int64_t> userId, std::int64_t id);
// A removed template written again as it was (a new id); still the default if it was.
std::int64_t putBack(AppDatabase& db, std::optional<std::int64_t> userId, const PrintTemplate& removed);
void makeDefault(AppDatabase& db, std::optional<std::int64_t> userId, std::int64_t id);
// Adds each shipped template whose name is missing; returns how many.
int restoreDefaults(AppDatabase& db, std::optional<std::int64_t> userId);
}  // namespace print_templates

}  // namespace ledgra
