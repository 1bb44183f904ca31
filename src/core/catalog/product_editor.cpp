/*
 * Validates and stores products. check turns a ProductDraft into per-field Arabic refusals. save
 * re-runs check inside a transaction after the permission check, then inserts or rewrites the
 * product and replaces its offer component rows. Three switches decide which stock fields are
 * stored: an offer tracks nothing, a product with variants tracks stock on them, and only a
 * tracked plain product keeps its quantity and alert. A typed stock change on an existing product
 * is written to the audit log in the same transaction.
 */
#include "product_editor.h"

#include "core/audit/audit_log_dao.h"
#include "core/auth/permissions.h"
#include "core/database/table_ops.h"
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/trimmed_text.h"
#include "core/media/picture_paths.h"
#include "core/platform/app_environment.h"
#include "catalog_codes.h"
#include "products_dao.h"

#include <algorithm>

namespace ledgra {

// Problems are tried in a fixed order: name, barcode, price, cost, quantity, variants.
QString ProductDraftProblems::first() const {
    for (const QString* p : {&name, &barcode, &price, &cost, &quantity, &variants})
        if (!p->isEmpty()) return *p;
    return {};
}

ProductDraftProblems ProductEditor::check(std::optional<std::int64_t> productId, const ProductDraft& draft) {
    ProductDraftProblems p;
    const auto& table = db::tableFor<Product>();
    // The limit is the column's maxLength from the table description, counted in characters of the
    // trimmed text. A column not found, or a negative limit, never refuses.
    auto tooLong = [&](const QString& text, const char* column) {
        const auto* info = table.find(QString::fromLatin1(column));
        const int max = info ? info->options.maxLength : -1;
        return max >= 0 && db::characterCount(text.trimmed()) > max ? QStringLiteral("الحد الأقصى %1 حرفاً").arg(max)
                                                                   : QString();
    };
    const QString name = draft.name.trimmed();
    // The control-character test below overwrites a length problem, since both write p.name.
    p.name = name.isEmpty() ? QStringLiteral("الاسم مطلوب") : tooLong(name, "name_ar");
    // A NUL or another control character would print as nothing or cut the name short.
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        p.name = QStringLiteral("الاسم يحتوي على رموز غير مقروءة");
    // Variants are added and removed on their own screen; a product keeps
    // counting on them while it has any.
    if (productId && !draft.hasVariants && !draft.isOffer && m_db.productsDao().hasLiveVariants(*productId))
        p.variants = QStringLiteral("لهذا المنتج مقاسات أو ألوان؛ احذفها أولاً من شاشة المتغيرات");
    // The taken-barcode lookup runs only when the length is fine. The edited product's id is
    // passed, or 0 for a new product.
    p.barcode = tooLong(draft.barcode, "barcode");
    if (p.barcode.isEmpty())
        p.barcode = codeTakenProblem(m_db.connection(), draft.barcode, productId.value_or(0), 0).value_or(QString());
    // Zero or a negative price is refused as missing. The upper bound is limits::kMaxAmountCents.
    if (draft.unitPrice <= 0)
        p.price = QStringLiteral("السعر مطلوب");
    else if (draft.unitPrice > limits::kMaxAmountCents)
        p.price = AmountEntry::tooLargeRefusal();
    // Cost is optional; only a given cost is checked, and zero passes.
    if (draft.costPrice && *draft.costPrice < 0)
        p.cost = AmountEntry::negativeRefusal();
    else if (draft.costPrice && *draft.costPrice > limits::kMaxAmountCents)
        p.cost = AmountEntry::tooLargeRefusal();
    // A stock figure kept as shown is not typed: a product sold below zero can still be edited.
    const bool ownStock = !draft.isOffer && draft.trackStock && !draft.hasVariants;
    // A new product has no stockAsShown, so its stock always counts as typed. A figure left as
    // shown, even -3, is not checked.
    const bool stockTyped = !draft.stockAsShown || draft.stockQty != *draft.stockAsShown;
    // Offers, untracked products and products with variants skip the quantity and alert checks,
    // since save stores 0 for them.
    if (!ownStock) return p;
    // At most one quantity problem is reported: the typed stock's range first, then the alert's
    // range.
    if (stockTyped && (draft.stockQty < 0 || draft.stockQty > limits::kMaxStock))
        p.quantity = draft.stockQty < 0 ? QStringLiteral("الكمية لا تكون سالبة")
                                        : QStringLiteral("أكبر كمية مسموحة %1").arg(limits::kMaxStock);
    else if (draft.minStockAlert < 0)
        p.quantity = QStringLiteral("حد التنبيه لا يكون سالبًا");
    else if (draft.minStockAlert > limits::kMaxStock)
        p.quantity = QStringLiteral("أكبر حد تنبيه مسموح %1").arg(limits::kMaxStock);
    return p;
}

QString ProductEditor::stockCorrectionDetails(const QString& productName, std::int64_t before, std::int64_t after) {
    return QStringLiteral("%1: المخزون من %2 إلى %3").arg(productName).arg(before).arg(after);
}

// The offer's shape is checked before the transaction: an offer needs components, and each needs
// qty of at least 1 and must not be the product itself. A non-offer's components are checked too,
// although they are never stored.
std::int64_t ProductEditor::save(std::optional<std::int64_t> productId, const ProductDraft& draft) {
    if (draft.isOffer && draft.components.empty())
        throw ValidationError(emptyOfferRefusal(), QStringLiteral("offer saved without components"));
    for (const auto& c : draft.components)
        if (c.qty < 1 || (productId && c.productId == *productId))
            throw ValidationError(QStringLiteral("مكوّنات العرض غير صحيحة"),
                                  QStringLiteral("component %1 with quantity %2").arg(c.productId).arg(c.qty));

    // The stored switches are derived from the draft. An offer stores trackStock false even when
    // it was typed true. hasVariants with trackStock off stores trackStock true, because the
    // variants count stock.
    const bool hasVariants = !draft.isOffer && draft.hasVariants;
    const bool trackStock = !draft.isOffer && (draft.hasVariants || draft.trackStock);
    const bool ownStock = trackStock && !hasVariants;
    // Built before the id is known; replaceBundleItems sets each item's offer id.
    std::vector<ProductBundleItemsCompanion> items;
    if (draft.isOffer) {
        for (const auto& c : draft.components) {
            ProductBundleItemsCompanion item;
            item.set(&ProductBundleItem::productId, c.productId)
                .set(&ProductBundleItem::variantId, c.variantId)
                .set(&ProductBundleItem::qty, c.qty);
            items.push_back(item);
        }
    }
    auto& products = m_db.productsDao();
    return m_db.transaction([&] {
        // Permission and draft rules are checked inside the transaction, so they judge the data as
        // stored at the moment of the write.
        requirePermission(m_db, m_actingUserId, Permission::manageCatalog);
        if (const auto problems = check(productId, draft); !problems.ok())
            throw ValidationError(problems.first(), QStringLiteral("product draft refused: ") + problems.first());
        std::int64_t id = 0;
        if (!productId) {
            ProductsCompanion row;
            row.set(&Product::nameAr, draft.name.trimmed())
                .set(&Product::barcode, trimmedOrNone(draft.barcode))
                .set(&Product::categoryId, draft.categoryId)
                .set(&Product::unitPrice, draft.unitPrice)
                .set(&Product::costPrice, draft.costPrice)
                .set(&Product::stockQty, ownStock ? draft.stockQty : 0)
                .set(&Product::minStockAlert, ownStock ? draft.minStockAlert : 0)
                .set(&Product::trackStock, trackStock)
                .set(&Product::hasVariants, hasVariants)
                .set(&Product::isOffer, draft.isOffer)
                .set(&Product::imagePath, picture_paths::toStored(draft.imagePath))
                .set(&Product::notes, trimmedOrNone(draft.notes));
            id = products.insertProduct(row);
        } else {
            // Starts from the stored row, so columns the draft does not carry keep their values.
            auto stored = products.getById(*productId);
            if (!stored || stored->isDeleted)
                throw AppError(missingProductRefusal(), QStringLiteral("product %1 is gone").arg(*productId));
            Product product = *stored;
            product.nameAr = draft.name.trimmed();
            product.barcode = trimmedOrNone(draft.barcode);
            product.categoryId = draft.categoryId;
            product.unitPrice = draft.unitPrice;
            product.costPrice = draft.costPrice;
            const bool stockTyped = !draft.stockAsShown || draft.stockQty != *draft.stockAsShown;
            // Stock is 0 when the product does not keep its own. It is the typed figure when that
            // differs from what the form showed. Otherwise the stored figure stays, which sales
            // may have moved: shown 10, typed 10, stored now 8 keeps 8.
            product.stockQty = !ownStock ? 0 : stockTyped ? draft.stockQty : stored->stockQty;
            product.minStockAlert = ownStock ? draft.minStockAlert : 0;
            // Logged only when the stored figure actually changes. Shown 10, typed 12, stored
            // already 12 logs nothing.
            if (ownStock && stockTyped && stored->stockQty != draft.stockQty)
                m_db.auditLogDao().log(audit::stockCorrected, QStringLiteral("product"), stored->id,
                                       stockCorrectionDetails(product.nameAr, stored->stockQty, draft.stockQty),
                                       m_actingUserId);
            product.trackStock = trackStock;
            product.hasVariants = hasVariants;
            product.isOffer = draft.isOffer;
            product.imagePath = picture_paths::toStored(draft.imagePath);
            product.notes = trimmedOrNone(draft.notes);
            // Saving switches an inactive product back on; a deleted one was refused above.
            product.isActive = true;
            product.isDeleted = false;
            product.updatedAt = AppEnvironment::now();
            products.updateProduct(product);
            id = product.id;
        }
        // Runs on every save. A non-offer passes an empty list, which soft-deletes any old
        // component rows.
        products.replaceBundleItems(id, items);
        return id;
    });
}

}  // namespace ledgra
