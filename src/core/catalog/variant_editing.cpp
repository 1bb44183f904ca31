/*
 * Turns the variant dialog's typed fields into stored variant rows and back. draftOf fills the
 * dialog from a stored variant, and check reports problems field by field without writing. save
 * runs the same check inside a transaction before inserting or updating the row. save and remove
 * both test the acting user's catalog permission first and end with syncHasVariants, so the
 * product's has_variants flag follows every change. The label, title and subtitle helpers only
 * format an existing variant for the list.
 */
#include "variant_editing.h"

#include "core/auth/permissions.h"
#include "core/catalog/products_dao.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/trimmed_text.h"
#include "core/formatting/whole_number_entry.h"
#include "catalog_codes.h"

namespace ledgra {

namespace {

// "" when the trimmed text fits the column, else the limit in Arabic.
QString lengthProblem(const QString& text, const char* column) {
    // The limit comes from the ProductVariant table's column options; a column not found gives -1,
    // and -1 never refuses. Example: a limit of 20 and 25 trimmed characters yield the message
    // carrying 20.
    const auto* info = db::tableFor<ProductVariant>().find(QString::fromLatin1(column));
    const int max = info ? info->options.maxLength : -1;
    if (max < 0 || db::characterCount(text.trimmed()) <= max) return {};
    return QStringLiteral("الحد الأقصى %1 حرفاً").arg(max);
}

QString priceProblem(const QString& text) {
    // A blank price is allowed: no override is stored and the product's price applies.
    if (text.trimmed().isEmpty()) return {};
    // readAmount yields cents or none; unreadable and negative amounts get their own messages
    // before AmountEntry's remaining checks.
    const auto cents = CurrencyUtils::readAmount(text);
    if (!cents) return QStringLiteral("السعر غير صالح: اكتب رقمًا مثل 12.50");
    if (*cents < 0) return QStringLiteral("لا يمكن أن يكون السعر سالبًا");
    return AmountEntry(text, AmountEntry::Sign::notNegative).problem();
}

}  // namespace

QString variantLabel(const ProductVariant& variant) {
    QStringList parts;
    // Blank or whitespace-only parts are skipped, so colour "Red", size " " and unit "Box" give
    // "Red - Box".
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
    // A variant drawing on the product's stock shows how many product units one sale takes; any
    // other variant shows its own stock.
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
    // An absent price override shows as blank, which save reads back as no override.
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
    // A variant's own product may carry the same code no more than another product may.
    if (problems.sku.isEmpty())
        if (auto taken = codeTakenProblem(m_db.connection(), draft.sku, 0, variantId)) problems.sku = *taken;
    // Only the field the stock mode uses is checked: the own quantity against 0 and kMaxStock, or
    // the multiplier against 1 and kMaxMultiplier.
    if (!draft.deductFromProductStock)
        problems.quantity = WholeNumberEntry(draft.quantity, 0, limits::kMaxStock, 0).problem();
    else
        problems.multiplier = WholeNumberEntry(draft.multiplier, 1, limits::kMaxMultiplier, 1).problem();
    return problems;
}

std::int64_t VariantEditor::save(std::int64_t productId, std::int64_t variantId, const VariantDraft& draft) {
    return m_db.transaction([&]() -> std::int64_t {
        requirePermission(m_db, m_actingUserId, Permission::manageCatalog);
        auto& products = m_db.productsDao();
        const auto product = products.getById(productId);
        // A soft-deleted product counts as missing here, since getById returns rows in any state.
        if (!product || product->isDeleted)
            throw ValidationError(QStringLiteral("لم يتم العثور على المنتج"),
                                  QStringLiteral("variant saved for missing product %1").arg(productId));
        const auto problems = check(draft, variantId);
        // The first non-empty problem in this order is thrown, and the throw leaves the
        // transaction before anything is written.
        for (const QString& problem : {problems.color, problems.size, problems.unitLabel, problems.sku, problems.price,
                                       problems.quantity, problems.multiplier})
            if (!problem.isEmpty())
                throw ValidationError(problem, QStringLiteral("variant draft refused: ") + problem);

        ProductVariant row;
        if (variantId > 0) {
            const auto existing = products.getVariantById(variantId);
            // Starting from the stored row keeps the columns the draft does not cover; an id that
            // belongs to another product is refused rather than moved.
            if (!existing || existing->productId != productId)
                throw ValidationError(QStringLiteral("لم يتم العثور على المتغير"),
                                      QStringLiteral("variant %1 of product %2 not found").arg(variantId).arg(productId));
            row = *existing;
        }
        row.productId = productId;
        row.color = trimmedOrNone(draft.color);
        row.size = trimmedOrNone(draft.size);
        row.unitLabel = trimmedOrNone(draft.unitLabel);
        row.sku = trimmedOrNone(draft.sku);
        // check has already accepted a non-blank price, so readAmount gives a value here.
        row.priceOverride = draft.price.trimmed().isEmpty() ? std::nullopt : CurrencyUtils::readAmount(draft.price);
        row.deductFromProductStock = draft.deductFromProductStock;
        const WholeNumberEntry multiplier(draft.multiplier, 1, limits::kMaxMultiplier, 1);
        // A variant that does not draw on the product's stock still stores a multiplier, taken
        // from the draft with 1 as the fallback, even though check never looked at that field.
        row.stockMultiplier = draft.deductFromProductStock ? multiplier.require() : multiplier.value().value_or(1);
        // A variant drawing on the product's stock holds none of its own.
        row.stockQty = row.deductFromProductStock
                           ? 0
                           : WholeNumberEntry(draft.quantity, 0, limits::kMaxStock, 0).require();
        // Cleared on every save, so the saved row is live.
        row.isDeleted = false;

        std::int64_t id = variantId;
        if (variantId > 0) {
            products.updateVariant(row);
        } else {
            // The id column is left out so the database assigns the new id, which is then
            // returned.
            id = products.insertVariant(ProductVariantsCompanion::fromRecordWithout(row, &ProductVariant::id));
        }
        // Runs after both insert and update, so the flag matches the live variants within the same
        // transaction.
        products.syncHasVariants(productId);
        return id;
    });
}

void VariantEditor::remove(std::int64_t variantId) {
    m_db.transaction([&] {
        requirePermission(m_db, m_actingUserId, Permission::manageCatalog);
        auto& products = m_db.productsDao();
        auto variant = products.getVariantById(variantId);
        if (!variant) return;  // already gone: nothing left to do
        // A soft delete: the row stays and only its flag changes before has_variants is
        // recomputed.
        variant->isDeleted = true;
        products.updateVariant(*variant);
        products.syncHasVariants(variant->productId);
    });
}

}  // namespace ledgra
