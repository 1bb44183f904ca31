#include "variant_form_view_model.h"

#include "catalog_access.h"
#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

void VariantFormViewModel::setProductId(qint64 id) {
    if (m_productId == id) return;
    m_productId = id;
    open(0);
}

QString VariantFormViewModel::title() const {
    return m_variantId > 0 ? QStringLiteral("تعديل المتغير") : QStringLiteral("إضافة متغير");
}

void VariantFormViewModel::open(qint64 variantId) {
    m_variantId = variantId;
    m_error.clear();
    m_problems = {};
    std::optional<ProductVariant> variant;
    if (AppDatabase* db = DatabaseProvider::current()) {
        const auto failure = failureOf(
            [&] {
                if (const auto product = db->productsDao().getById(m_productId)) m_productPrice = product->unitPrice;
                if (variantId > 0) variant = db->productsDao().getVariantById(variantId);
            },
            QStringLiteral("حدث خطأ: "), "opening a variant for editing");
        if (failure) m_error = *failure;
        else if (variantId > 0 && !variant) m_error = QStringLiteral("لم يتم العثور على المتغير");
    }
    if (!variant) m_variantId = 0;
    m_draft = VariantEditor::draftOf(variant);
    emit loaded();
    emit deductChanged();
    emit stateChanged();
}

void VariantFormViewModel::edit(QString& field, const QString& text) {
    field = text;
    AppDatabase* db = DatabaseProvider::current();
    if (m_problems.ok() || !db) {
        emit stateChanged();  // the price preview follows the typing
        return;
    }
    m_problems = VariantEditor(*db, catalog_access::actingUser(m_auth)).check(m_draft, m_variantId);
    emit stateChanged();
}

void VariantFormViewModel::setDeduct(bool on) {
    if (m_draft.deductFromProductStock == on) return;
    m_draft.deductFromProductStock = on;
    emit deductChanged();
}

QString VariantFormViewModel::pricePreview() const {
    if (m_draft.price.trimmed().isEmpty())
        return QStringLiteral("يُستخدم سعر المنتج: ") + CurrencyUtils::formatCents(m_productPrice);
    const auto cents = CurrencyUtils::readAmount(m_draft.price);
    return cents ? QStringLiteral("سيُسجَّل: ") + CurrencyUtils::formatCents(*cents) : QString();
}

bool VariantFormViewModel::save() {
    AppDatabase* db = DatabaseProvider::current();
    if (!db || m_saving) return false;
    m_error.clear();
    if (!catalog_access::mayEditVariants(m_auth)) {
        m_error = catalog_access::variantsRefusal();
        emit stateChanged();
        return false;
    }
    const auto failure = failureOf([&] { m_problems = VariantEditor(*db, catalog_access::actingUser(m_auth)).check(m_draft, m_variantId); },
                                   QStringLiteral("حدث خطأ: "), "checking a variant");
    if (failure || !m_problems.ok()) {
        m_error = failure.value_or(QString());
        emit stateChanged();
        return false;
    }
    m_saving = true;
    emit stateChanged();
    const bool editing = m_variantId > 0;
    const auto saveFailure = failureOf([&] { m_variantId = VariantEditor(*db, catalog_access::actingUser(m_auth)).save(m_productId, m_variantId, m_draft); },
                                       QStringLiteral("حدث خطأ: "), "saving a variant");
    m_saving = false;
    m_error = saveFailure.value_or(QString());
    emit stateChanged();
    if (saveFailure) return false;
    emit saved(editing ? QStringLiteral("تم تعديل المتغير") : QStringLiteral("تم إضافة المتغير"));
    return true;
}

}  // namespace ledgra
