#include "print_templates_dao.h"

#include "core/database/table_ops.h"

namespace ledgra {

std::vector<PrintTemplate> PrintTemplatesDao::all() {
    return db::selectRows<PrintTemplate>(m_db.connection());
}

std::int64_t PrintTemplatesDao::insertTemplate(const PrintTemplatesCompanion& companion) {
    return db::insertRow(m_db.connection(), companion);
}

}  // namespace ledgra
