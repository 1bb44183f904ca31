/*
 * Backs the print templates screen and its dialog. PrintTemplatesModel reads every template
 * through the DAO into m_rows in readRows. It runs setDefault, remove, undoRemove and
 * restoreDefaults through runWrite, each with a confirmation text and a context for errors.
 * PrintTemplateFormViewModel loads one template in begin, and save checks the name before it edits
 * or adds through print_templates.
 */
#include "print_templates_model.h"

#include "core/database/database_provider.h"
#include "core/printing/paper_format.h"
#include "core/printing/print_templates_dao.h"
#include "printing_settings_view_model.h"

namespace ledgra {

PrintTemplatesModel::PrintTemplatesModel(QObject* parent)
    : WholeListModel({QStringLiteral("print_templates")}, QStringLiteral("لا توجد قوالب طباعة"), "reading print templates",
                     parent) {
    // Reads the rows once at construction.
    reload();
}

int PrintTemplatesModel::readRows(AppDatabase& db) {
    m_rows = db.printTemplatesDao().all();
    return static_cast<int>(m_rows.size());
}

QVariant PrintTemplatesModel::data(const QModelIndex& index, int role) const {
    // Rows beyond rowCount give an invalid QVariant rather than indexing past m_rows.
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const PrintTemplate& t = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
        case TemplateIdRole: return QVariant::fromValue<qint64>(t.id);
        // DisplayRole falls through to NameRole so plain views show the name.
        case Qt::DisplayRole:
        case NameRole: return t.name;
        case PaperSizeRole: return t.paperSize;
        case IsDefaultRole: return t.isDefault;
        default: return {};
    }
}

QHash<int, QByteArray> PrintTemplatesModel::roleNames() const {
    return {{TemplateIdRole, "templateId"}, {NameRole, "name"}, {PaperSizeRole, "paperSize"}, {IsDefaultRole, "isDefault"}};
}

bool PrintTemplatesModel::setDefault(qint64 id) {
    return runWrite([&](AppDatabase& db) { print_templates::makeDefault(db, actingUser().id(), id); },
                    QStringLiteral("تم تعيين القالب الافتراضي"), "choosing the default print template");
}

bool PrintTemplatesModel::remove(qint64 id) {
    // Filled inside the write; copied into m_removed only when runWrite reports success, so a
    // failed removal keeps the previous undo target.
    std::optional<PrintTemplate> removed;
    const bool done = runWrite([&](AppDatabase& db) { removed = print_templates::remove(db, actingUser().id(), id); },
                               QStringLiteral("تم حذف القالب"), "removing a print template");
    if (done) {
        // Replaces any earlier removed template, so only the last removal can be put back.
        m_removed = removed;
        emit removedChanged();
    }
    return done;
}

bool PrintTemplatesModel::undoRemove() {
    if (!m_removed) return false;
    const PrintTemplate removed = *m_removed;
    const bool done = runWrite([&](AppDatabase& db) { print_templates::putBack(db, actingUser().id(), removed); },
                               QStringLiteral("تم استرجاع القالب «%1»").arg(removed.name), "putting a print template back");
    if (done) {
        // Cleared only after a successful put-back; a failure leaves the template ready for
        // another try.
        m_removed.reset();
        emit removedChanged();
    }
    return done;
}

bool PrintTemplatesModel::restoreDefaults() {
    return runWrite([&](AppDatabase& db) { print_templates::restoreDefaults(db, actingUser().id()); },
                    QStringLiteral("تم استرجاع القوالب الافتراضية"), "restoring the default print templates");
}

QVariantList PrintTemplateFormViewModel::paperChoices() {
    return PrintingSettingsViewModel::paperChoices();
}

void PrintTemplateFormViewModel::begin(qint64 id) {
    // Every field is reset first, so an id that reads nothing or fails leaves the dialog as a new
    // 80mm template with id 0, and a later save adds rather than edits.
    m_id = 0;
    m_name.clear();
    m_paper = QStringLiteral("80mm");
    m_nameError.clear();
    setTitle(QStringLiteral("قالب جديد"));
    setErrorText({});
    if (id > 0) {
        std::optional<PrintTemplate> tpl;
        const auto failure = failureOnDatabase([&](AppDatabase& db) { tpl = db.printTemplatesDao().byId(id); },
                                               "reading a print template");
        if (failure) {
            setErrorText(*failure);
        } else if (tpl) {
            m_id = tpl->id;
            m_name = tpl->name;
            // The stored paper size is passed through PaperFormat::known before it reaches the
            // dialog.
            m_paper = PaperFormat::known(tpl->paperSize);
            setTitle(QStringLiteral("تعديل القالب"));
        }
    }
    emit begun();
    emit stateChanged();
}

bool PrintTemplateFormViewModel::save(const QString& name, const QString& paperSize) {
    // A second save while one is running is refused.
    if (saving()) return false;
    m_nameError = print_templates::nameProblem(name);
    // The name is checked before any database work; on a problem nameError is set and
    // showFieldProblems decides the return.
    if (!m_nameError.isEmpty()) return showFieldProblems();
    return runSave(
        [&](AppDatabase& db) {
            // m_id from begin picks edit for a template read there and add otherwise.
            if (m_id > 0)
                print_templates::edit(db, actingUser().id(), m_id, name, paperSize);
            else
                print_templates::add(db, actingUser().id(), name, paperSize);
        },
        QStringLiteral("تم حفظ القالب"), "saving a print template");
}

}  // namespace ledgra
