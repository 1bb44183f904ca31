/*
 * Backs the variant dialog of one product. open reads the product's price and the variant into
 * m_draft. Text setters go through edit, so problems already shown are checked again as the user
 * types. save checks every field against the database before VariantEditor stores the draft.
 * m_problems is cleared on each open, so checking while typing resumes only after save reports
 * problems.
 */
#include "variant_form_view_model.h"

#include "catalog_access.h"
#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

VariantFormViewModel::VariantFormViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إضافة متغير"));
}

void VariantFormViewModel::setProductId(qint64 id) {
    if (m_productId == id) return;
    m_productId = id;
    open(0);
}

void VariantFormViewModel::open(qint64 variantId) {
    m_variantId = variantId;
    m_problems = {};
    QString error;
    std::optional<ProductVariant> variant;
    if (AppDatabase* db = DatabaseProvider::current()) {
        const auto failure = failureOf(
            [&] {
                // The product price serves only the blank-price preview; if the product is not
                // found, the previous value stays.
                if (const auto product = db->productsDao().getById(m_productId)) m_productPrice = product->unitPrice;
                if (variantId > 0) variant = db->productsDao().getVariantById(variantId);
            },
            "opening a variant for editing");
        if (failure) error = *failure;
        else if (variantId > 0 && !variant) error = QStringLiteral("لم يتم العثور على المتغير");
    }
    // A missing or unreadable variant falls back to a new one, so a later save inserts rather than
    // updates.
    if (!variant) m_variantId = 0;
    m_draft = VariantEditor::draftOf(variant);
    setTitle(m_variantId > 0 ? QStringLiteral("تعديل المتغير") : QStringLiteral("إضافة متغير"));
    setErrorText(error);
    emit loaded();
    emit deductChanged();
    emit stateChanged();
}

void VariantFormViewModel::edit(QString& field, const QString& text) {
    field = text;
    AppDatabase* db = DatabaseProvider::current();
    // While no problem is shown, or with no database, typing skips the check and only refreshes
    // the preview.
    if (m_problems.ok() || !db) {
        emit stateChanged();  // the price preview follows the typing
        return;
    }
    m_problems = VariantEditor(*db, actingUser().id()).check(m_draft, m_variantId);
    emit stateChanged();
}

void VariantFormViewModel::setDeduct(bool on) {
    if (m_draft.deductFromProductStock == on) return;
    m_draft.deductFromProductStock = on;
    emit deductChanged();
}

QString VariantFormViewModel::pricePreview() const {
    // A blank field previews the product's price. Readable text previews its own amount.
    // Unreadable text gives an empty preview.
    if (m_draft.price.trimmed().isEmpty())
        return QStringLiteral("يُستخدم سعر المنتج: ") + CurrencyUtils::formatCents(m_productPrice);
    const auto cents = CurrencyUtils::readAmount(m_draft.price);
    return cents ? QStringLiteral("سيُسجَّل: ") + CurrencyUtils::formatCents(*cents) : QString();
}

bool VariantFormViewModel::save() {
    if (saving()) return false;
    if (!catalog_access::mayEditVariants(actingUser())) return fail(catalog_access::variantsRefusal());
    const auto failure = failureOnDatabase(
        [&](AppDatabase& db) { m_problems = VariantEditor(db, actingUser().id()).check(m_draft, m_variantId); },
        "checking a variant");
    // A failure to run the check is reported as a save failure, not as field problems.
    if (failure) return fail(*failure);
    if (!m_problems.ok()) return showFieldProblems();
    // This is taken before runSave because the save lambda overwrites m_variantId, which would
    // make a new variant read as an edit.
    const bool editing = m_variantId > 0;
    return runSave(
        [&](AppDatabase& db) { m_variantId = VariantEditor(db, actingUser().id()).save(m_productId, m_variantId, m_draft); },
        editing ? QStringLiteral("تم تعديل المتغير") : QStringLiteral("تم إضافة المتغير"), "saving a variant");
}

}  // namespace ledgra
