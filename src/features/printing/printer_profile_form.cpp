/*
 * Backs the printer profile dialog: begin copies a starting profile into editable text fields and
 * clears the errors, the setters keep role and paper to known values, and accept validates the
 * three typed fields together before building a profile on top of the starting one.
 */
#include "printer_profile_form.h"

#include "core/formatting/whole_number_entry.h"
#include "core/printing/paper_format.h"
#include "core/printing/system_printers.h"

#include <QVariantMap>

namespace ledgra {

void PrinterProfileForm::setPath(const QString& text) {
    const bool wasMarked = !pathMark().isEmpty();
    m_path = text;
    // path notifies only on begun, so this emits changed just when the not-installed mark appears
    // or disappears, not on every keystroke.
    if (wasMarked != !pathMark().isEmpty()) emit changed();
}

void PrinterProfileForm::setRole(const QString& role) {
    // A role outside PosPrinterProfile::roles() is stored as "other".
    m_role = PosPrinterProfile::roles().contains(role) ? role : QStringLiteral("other");
    emit changed();
}

void PrinterProfileForm::setPaperSize(const QString& code) {
    m_paper = PaperFormat::known(code);
    emit changed();
}

QString PrinterProfileForm::pathMark() const {
    const QString path = m_path.trimmed();
    // An empty path gets no mark; its emptiness is reported by pathError in accept instead.
    return path.isEmpty() || isInstalledPrinter(path) ? QString() : notInstalledMark();
}

QVariantList PrinterProfileForm::roleChoices() {
    QVariantList out;
    for (const auto& role : PosPrinterProfile::roles())
        out << QVariantMap{{"code", role},
                           {"label", PosPrinterProfile::roleLabel(role)},
                           {"icon", PosPrinterProfile::roleIcon(role)}};
    return out;
}

void PrinterProfileForm::begin(const QString& title, const PosPrinterProfile& start) {
    m_title = title;
    m_start = start;
    m_name = start.name;
    m_path = start.url;
    m_copies = QString::number(start.copies);
    m_role = PosPrinterProfile::roles().contains(start.role) ? start.role : QStringLiteral("other");
    m_paper = PaperFormat::known(start.paperSize);
    m_nameError.clear();
    m_pathError.clear();
    m_copiesError.clear();
    emit begun();
    emit changed();
}

std::optional<PosPrinterProfile> PrinterProfileForm::accept() {
    // Checks the copies text against 1 and kMaxCopies; value() is dereferenced below only after
    // problem() came back empty.
    const WholeNumberEntry copies(m_copies, 1, kMaxCopies);
    m_nameError = m_name.trimmed().isEmpty() ? QStringLiteral("اكتب اسم الطابعة") : QString();
    m_pathError = m_path.trimmed().isEmpty() ? QStringLiteral("اكتب اسم الطابعة في النظام أو مسارها الشبكي") : QString();
    m_copiesError = copies.problem();
    emit changed();
    // All three errors are set and signalled before returning, so every bad field is marked at
    // once.
    if (!m_nameError.isEmpty() || !m_pathError.isEmpty() || !m_copiesError.isEmpty()) return std::nullopt;
    PosPrinterProfile p = m_start;
    p.name = m_name.trimmed();
    p.url = m_path.trimmed();
    p.role = m_role;
    p.paperSize = m_paper;
    p.copies = *copies.value();
    return p;
}

}  // namespace ledgra
