/*
 * Checks a code against the two places it may live: live product barcodes first, then live variant
 * SKUs, each query skipping the row being saved and taking the lowest-id match. codeTakenProblem
 * stops at a product clash and otherwise hands the trimmed code to variantCodeProblem.
 */
#include "catalog_codes.h"

#include "core/database/tables/catalog_tables.h"
#include "variant_editing.h"

namespace ledgra {

std::optional<QString> codeTakenProblem(db::Connection& conn, const QString& code, std::int64_t ownProductId,
                                        std::int64_t ownVariantId) {
    const QString trimmed = code.trimmed();
    // A blank code never clashes.
    if (trimmed.isEmpty()) return std::nullopt;
    std::optional<QString> problem;
    auto& product = conn.prepare(QStringLiteral(
        "SELECT name_ar FROM products WHERE barcode = ? AND is_deleted = 0 AND id <> ? ORDER BY id LIMIT 1"));
    product.bindAll({trimmed, ownProductId});
    if (product.step()) problem = QStringLiteral("هذا الباركود مستخدم لمنتج آخر: ") + product.textValue(0);
    // Reset before returning, whether or not a row was found, so the prepared statement can be
    // stepped again on the next call.
    product.reset();
    if (problem) return problem;
    return variantCodeProblem(conn, trimmed, ownVariantId);
}

std::optional<QString> variantCodeProblem(db::Connection& conn, const QString& code, std::int64_t ownVariantId) {
    const QString trimmed = code.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    std::optional<QString> problem;
    auto& variant = conn.prepare(
        QStringLiteral("SELECT p.name_ar, v.color, v.size, v.unit_label FROM product_variants v "
                       "LEFT JOIN products p ON p.id = v.product_id "
                       "WHERE v.sku = ? AND v.is_deleted = 0 AND v.id <> ? ORDER BY v.id LIMIT 1"));
    variant.bindAll({trimmed, ownVariantId});
    if (variant.step()) {
        ProductVariant other;
        if (!variant.isNullAt(1)) other.color = variant.textValue(1);
        if (!variant.isNullAt(2)) other.size = variant.textValue(2);
        if (!variant.isNullAt(3)) other.unitLabel = variant.textValue(3);
        QString owner = variant.isNullAt(0) ? QString() : variant.textValue(0);
        // The owner reads as the product name, then " - " and the variant label; either part may
        // be empty, and the LEFT JOIN keeps a variant whose product row is gone.
        if (const QString label = variantLabel(other); !label.isEmpty())
            owner += (owner.isEmpty() ? QString() : QStringLiteral(" - ")) + label;
        problem = QStringLiteral("هذا الباركود مستخدم لمتغير آخر: ") + owner;
    }
    variant.reset();
    return problem;
}

}  // namespace ledgra
