#include "variant_editing.h"

#include "core/catalog/products_dao.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"

namespace ledgra {

namespace {

std::optional<QString> blankToNull(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

// A whole number as typed; anything else gives `fallback`.
std::int64_t wholeNumberOr(const QString& text, std::int64_t fallback) {
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    return ok ? n : fallback;
}

// "" when the trimmed text fits the column, else the limit in Arabic.
QString lengthProblem(const QString& text, const char* column) {
    const auto* info = db::tableFor<ProductVariant>().find(QString::fromLatin1(column));
    const int max = info ? info->options.maxLength : -1;
    if (max < 0 || db::characterCount(text.trimmed()) <= max) return {};
    return QStringLiteral("الحد الأقصى %1 حرفاً").arg(max);
}

QString priceProblem(const QString& text) {
    if (text.trimmed().isEmpty()) return {};
    const auto cents = CurrencyUtils::readAmount(text);
    if (!cents) return QStringLiteral("السعر غير صالح: اكتب رقمًا مثل 12.50");
    if (*cents < 0) return QStringLiteral("لا يمكن أن يكون السعر سالبًا");
    return {};
}

}  // namespace

QString variantLabel(const ProductVariant& variant) {
    QStringList parts;
    for (const auto& part : {variant.color, variant.size, variant.unitLabel})
        if (part && !part->trimmed().isEmpty()) parts << part->trimmed();
    return parts.join(QStringLiteral(" - "));
}

QString variantTitle(const ProductVariant& variant) {
    const QString label = variantLabel(variant);
    if (!label.isEmpty()) return label;
    if (variant.sku && !variant.sku->trimmed().isEmpty()) return variant.sku->trimmed();
    return QStringLiteral("متغير");
}

QString variantSubtitle(const ProductVariant& variant, int decimalPlaces) {
    QString text = variant.deductFromProductStock
                       ? QStringLiteral("يخصم %1 من مخزون المنتج الأساسي").arg(variant.stockMultiplier)
                       : QStringLiteral("المخزون: %1").arg(variant.stockQty);
    if (variant.priceOverride)
        text += QStringLiteral(" | السعر: ") + CurrencyUtils::formatCents(*variant.priceOverride, decimalPlaces);
    return text;
}

VariantDraft VariantEditor::draftOf(const std::optional<ProductVariant>& variant) {
    if (!variant) return VariantDraft{{}, {}, {}, {}, {}, QStringLiteral("0"), QStringLiteral("1"), false};
    const auto& v = *variant;
    return VariantDraft{v.color.value_or(QString()),
                        v.size.value_or(QString()),
                        v.unitLabel.value_or(QString()),
                        v.sku.value_or(QString()),
                        v.priceOverride ? CurrencyUtils::formatAmount(*v.priceOverride) : QString(),
                        QString::number(v.stockQty),
                        QString::number(v.stockMultiplier),
                        v.deductFromProductStock};
}

VariantDraftProblems VariantEditor::check(const VariantDraft& draft, std::int64_t variantId) {
    VariantDraftProblems problems{lengthProblem(draft.color, "color"), lengthProblem(draft.size, "size"),
                                  lengthProblem(draft.unitLabel, "unit_label"), lengthProblem(draft.sku, "sku"),
                                  priceProblem(draft.price)};
    const QString sku = draft.sku.trimmed();
    if (problems.sku.isEmpty() && !sku.isEmpty()) {
        auto& st = m_db.connection().prepare(
            QStringLiteral("SELECT p.name_ar, v.color, v.size, v.unit_label FROM product_variants v "
                           "LEFT JOIN products p ON p.id = v.product_id "
                           "WHERE v.sku = ? AND v.is_deleted = 0 AND v.id <> ? LIMIT 1"));
        st.bindAll({sku, variantId});
        if (st.step()) {
            ProductVariant other;
            if (!st.isNullAt(1)) other.color = st.textValue(1);
            if (!st.isNullAt(2)) other.size = st.textValue(2);
            if (!st.isNullAt(3)) other.unitLabel = st.textValue(3);
            QString owner = st.isNullAt(0) ? QString() : st.textValue(0);
            if (const QString label = variantLabel(other); !label.isEmpty())
                owner += (owner.isEmpty() ? QString() : QStringLiteral(" - ")) + label;
            problems.sku = QStringLiteral("هذا الباركود مستخدم لمتغير آخر: ") + owner;
        }
        st.reset();
    }
    return problems;
}

std::int64_t VariantEditor::save(std::int64_t productId, std::int64_t variantId, const VariantDraft& draft) {
    return m_db.transaction([&]() -> std::int64_t {
        auto& products = m_db.productsDao();
        const auto product = products.getById(productId);
        if (!product || product->isDeleted)
            throw ValidationError(QStringLiteral("لم يتم العثور على المنتج"),
                                  QStringLiteral("variant saved for missing product %1").arg(productId));
        const auto problems = check(draft, variantId);
        for (const QString& problem :
             {problems.color, problems.size, problems.unitLabel, problems.sku, problems.price})
            if (!problem.isEmpty())
                throw ValidationError(problem, QStringLiteral("variant draft refused: ") + problem);

        ProductVariant row;
        if (variantId > 0) {
            const auto existing = products.getVariantById(variantId);
            if (!existing || existing->productId != productId)
                throw ValidationError(QStringLiteral("لم يتم العثور على المتغير"),
                                      QStringLiteral("variant %1 of product %2 not found").arg(variantId).arg(productId));
            row = *existing;
        }
        row.productId = productId;
        row.color = blankToNull(draft.color);
        row.size = blankToNull(draft.size);
        row.unitLabel = blankToNull(draft.unitLabel);
        row.sku = blankToNull(draft.sku);
        row.priceOverride = draft.price.trimmed().isEmpty() ? std::nullopt : CurrencyUtils::readAmount(draft.price);
        row.deductFromProductStock = draft.deductFromProductStock;
        row.stockMultiplier = std::max<std::int64_t>(wholeNumberOr(draft.multiplier, 1), 1);
        // A variant drawing on the product's stock holds none of its own.
        row.stockQty = row.deductFromProductStock ? 0 : wholeNumberOr(draft.quantity, 0);
        row.isDeleted = false;

        std::int64_t id = variantId;
        if (variantId > 0) {
            products.updateVariant(row);
        } else {
            id = products.insertVariant(ProductVariantsCompanion::fromRecordWithout(row, &ProductVariant::id));
        }
        if (!product->hasVariants)
            db::updateRows(m_db.connection(), ProductsCompanion().set(&Product::hasVariants, true),
                           QStringLiteral("id = ?"), {productId});
        return id;
    });
}

void VariantEditor::remove(std::int64_t variantId) {
    m_db.transaction([&] {
        auto& products = m_db.productsDao();
        auto variant = products.getVariantById(variantId);
        if (!variant) return;  // already gone: nothing left to do
        variant->isDeleted = true;
        products.updateVariant(*variant);
        if (products.getVariants(variant->productId).empty())
            db::updateRows(m_db.connection(), ProductsCompanion().set(&Product::hasVariants, false),
                           QStringLiteral("id = ? AND has_variants = 1"), {variant->productId});
    });
}

}  // namespace ledgra
