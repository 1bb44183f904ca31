/*
 * Backs the business information form. load() reads every key once through readSettingsForm, then
 * emits loaded and logoChanged. The setters only store what was typed, except that the name clears
 * its error and the logo notifies. save() checks the name, turns the logo into its stored form and
 * writes all keys through runSave.
 */
#include "business_info_view_model.h"

#include "settings_form_store.h"
#include "core/media/picture_paths.h"
#include "core/settings/setting_keys.h"

#include <QUrl>

namespace ledgra {

namespace {
const QString kNameRequired = QStringLiteral("اسم النشاط مطلوب");
}  // namespace

void BusinessInfoViewModel::setBusinessName(const QString& v) {
    m_name = v;
    // The error clears only once the name has text other than spaces, and stateChanged fires only
    // then.
    if (!m_nameError.isEmpty() && !v.trimmed().isEmpty()) {
        m_nameError.clear();
        emit stateChanged();
    }
}

void BusinessInfoViewModel::setLogoPath(const QString& path) {
    // An unchanged path sends no signal, so hasLogo and logoUrl are not re-read.
    if (m_logo == path) return;
    m_logo = path;
    emit logoChanged();
}

bool BusinessInfoViewModel::hasLogo() const {
    // A path whose file is gone counts as no logo.
    return !picture_paths::existingFile(m_logo).isEmpty();
}

QString BusinessInfoViewModel::logoUrl() const {
    return picture_paths::existingFileUrl(m_logo).toString();
}

void BusinessInfoViewModel::load() {
    if (m_loaded) return;
    QString error;
    const auto read = readSettingsForm(error, "reading the business information");
    // An empty error replaces an earlier one, so a successful retry clears the message.
    setErrorText(error);
    // A failed read leaves m_loaded false, so the next load tries again.
    if (!read) return;
    m_loaded = true;
    const SettingsReader& r = *read;
    const auto text = [&](const QString& key) { return r.raw(key).value_or(QString()); };
    m_name = text(keys::businessName);
    m_branch = text(keys::businessBranchName);
    m_address = text(keys::businessAddress);
    m_phone = text(keys::businessPhone);
    m_email = text(keys::businessEmail);
    m_taxNumber = text(keys::businessTaxNumber);
    m_register = text(keys::businessCommercialRegister);
    // No value from the reader becomes an empty path, meaning no logo.
    m_logo = r.blankNone(keys::businessLogo).value_or(QString());
    m_showLogo = r.neFalse(keys::showBusinessLogoOnReceipt);
    m_header = text(keys::receiptHeaderText);
    m_payment = text(keys::paymentInfo);
    m_footer = text(keys::receiptFooterText);
    emit loaded();
    emit logoChanged();
}

bool BusinessInfoViewModel::save() {
    // A save already running is refused.
    if (saving()) return false;
    m_nameError = m_name.trimmed().isEmpty() ? kNameRequired : QString();
    // A blank or spaces-only name stops the save before anything is written.
    if (!m_nameError.isEmpty()) return showFieldProblems();
    // An empty result is stored as no value rather than as empty text.
    const QString logo = picture_paths::toStored(m_logo).value_or(QString());
    const SettingsChanges changes{
        {keys::businessName, m_name},
        {keys::businessBranchName, m_branch},
        {keys::businessAddress, m_address},
        {keys::businessPhone, m_phone},
        {keys::businessEmail, m_email},
        {keys::businessTaxNumber, m_taxNumber},
        {keys::businessCommercialRegister, m_register},
        {keys::businessLogo, logo.isEmpty() ? std::nullopt : std::optional<QString>(logo)},
        {keys::showBusinessLogoOnReceipt, keys::flagText(m_showLogo)},
        {keys::receiptHeaderText, m_header},
        {keys::receiptFooterText, m_footer},
        {keys::paymentInfo, m_payment},
    };
    return runSave(
        [&](AppDatabase& db) { saveSettingsForm(db, changes, actingUser().id(), QStringLiteral("بيانات النشاط")); },
        QStringLiteral("تم حفظ بيانات البراند"), "saving the business information");
}

}  // namespace ledgra
