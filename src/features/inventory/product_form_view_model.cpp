/*
 * Holds a product form's typed text and switches, loads an existing product and its bundle lines
 * when given an id, and checks and saves a draft. The categories offered depend on the business
 * type, while the chosen category id is kept on its own and only read through that list, so the
 * type and the id can arrive in either order. Saving checks the typed text first with AmountEntry
 * and WholeNumberEntry, then the editor's product rules, and only then passes the draft to
 * runSave. The offer, variants and stock switches constrain each other: an offer turns the other
 * two off, and variants turn stock tracking on.
 */
#include "product_form_view_model.h"

#include "core/business/business_type.h"
#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/amount_entry.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/money_math.h"
#include "core/formatting/whole_number_entry.h"
#include "core/media/picture_paths.h"

#include <QCollator>
#include <QUrl>
#include <algorithm>
#include <limits>

namespace ledgra {

namespace {

BusinessType typeOf(const QString& name) {
    // A name that does not parse falls back to retail, so the wording and stock default always
    // have a type.
    return parseBusinessType(name).value_or(BusinessType::retail);
}

// A variant's label: its non-blank colour, size, unit and SKU.
QString variantLabel(const ProductVariant& v) {
    // Missing or blank parts are skipped and the rest are trimmed. For example, colour "Red", a
    // blank size and unit "kg" with no SKU give "Red - kg".
    QStringList parts;
    for (const auto& part : {v.color, v.size, v.unitLabel, v.sku})
        if (part && !part->trimmed().isEmpty()) parts << part->trimmed();
    return parts.join(QStringLiteral(" - "));
}

QString decimalText(std::int64_t cents) {
    // Amounts are shown in the edit fields as formatAmount text, which validate reads back into
    // cents.
    return CurrencyUtils::formatAmount(cents);
}

}  // namespace

// Starts as a new retail product: retail's categories are loaded and its stock default applied. A
// later setBusinessType reloads both.
ProductFormViewModel::ProductFormViewModel(QObject* parent) : FormViewModel(parent) {
    setTitle(QStringLiteral("إضافة منتج"));
    m_businessType = businessTypeName(BusinessType::retail);
    loadCategories();
    applyNewProductDefault();
}

void ProductFormViewModel::setBusinessType(const QString& name) {
    const QString stored = businessTypeName(typeOf(name));
    if (stored == m_businessType) return;
    m_businessType = stored;
    loadCategories();
    // Clearing the flag lets the new type's stock habit apply, still only while not editing.
    m_defaultApplied = false;
    applyNewProductDefault();
    emit wordingChanged();
    emit switchesChanged();
}

void ProductFormViewModel::applyNewProductDefault() {
    // A new product takes the shop's stock habit once; an edited one keeps its own.
    if (m_defaultApplied || editing()) return;
    const BusinessType type = typeOf(m_businessType);
    // Restaurant and gym never default to tracking stock, whatever businessTypeInfo says; every
    // other type follows its info.
    m_trackStock = type != BusinessType::restaurant && type != BusinessType::gym && businessTypeInfo(type).tracksStock;
    m_defaultApplied = true;
}

void ProductFormViewModel::loadCategories() {
    // Option 0 is always "no category", so index 0 means none. Without a database, or when the
    // read fails, this one option is all the list holds.
    m_categoryOptions = {QVariantMap{{QStringLiteral("id"), 0}, {QStringLiteral("name"), QStringLiteral("بدون فئة")}}};
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return;
    std::vector<Category> categories;
    const auto failure =
        failureOf([&] { categories = db->categoriesDao().forBusinessType(m_businessType); }, "reading the form's categories");
    if (failure) setErrorText(*failure);
    // Sorted with Arabic collation so the picker lists the Arabic names in alphabetical order.
    QCollator collator(QLocale(QLocale::Arabic));
    std::sort(categories.begin(), categories.end(),
              [&](const Category& a, const Category& b) { return collator.compare(a.nameAr, b.nameAr) < 0; });
    for (const auto& c : categories)
        m_categoryOptions << QVariantMap{{QStringLiteral("id"), QVariant::fromValue<qint64>(c.id)},
                                         {QStringLiteral("name"), c.nameAr}};
}

int ProductFormViewModel::offeredIndexOf(qint64 id) const {
    // A linear search over the options that returns -1 when the id is absent; id 0 matches the
    // first option.
    for (int i = 0; i < m_categoryOptions.size(); ++i)
        if (m_categoryOptions[i].toMap().value(QStringLiteral("id")).toLongLong() == id) return i;
    return -1;
}

// The product's category is kept as loaded or chosen and only read through
// the categories offered now: the business type and the product id reach the
// form in either order, and a category missing from one list must not be
// dropped for good before the right list arrives. One not offered at all
// (hidden, deleted, another type's) shows and saves as none.
int ProductFormViewModel::categoryIndex() const {
    // An id that is not offered shows as index 0, the none option.
    return std::max(offeredIndexOf(m_categoryId), 0);
}

qint64 ProductFormViewModel::categoryId() const {
    // Only an id found past the none option counts. For example, id 12 offered at index 3 gives
    // 12; if it is not offered, this gives 0 while m_categoryId keeps 12.
    return offeredIndexOf(m_categoryId) > 0 ? m_categoryId : 0;
}

void ProductFormViewModel::setCategoryId(qint64 id) {
    // Stored as given and not checked against the options; categoryIndex and categoryId do that on
    // each read.
    m_categoryId = id;
    emit switchesChanged();
}

void ProductFormViewModel::setProductId(qint64 id) {
    // One load per opening: setting the same id again never refills the fields.
    if (id == m_id) return;
    // A new id clears the previous not-found and load-error states and the bundle lines before
    // anything is read.
    m_id = id;
    m_notFound = false;
    m_loadError.clear();
    m_lines.clear();
    AppDatabase* db = DatabaseProvider::current();
    // An id of 0 or less, or no database, leaves the field values untouched.
    if (id > 0 && db) {
        std::optional<Product> product;
        std::vector<ProductBundleLine> bundle;
        const auto failure = failureOf(
            [&] {
                product = db->productsDao().getById(id);
                if (product && product->isOffer) bundle = db->productsDao().getBundleLines(id);
            },
            QString(), "loading a product for editing");
        if (failure) {
            // A load error or a missing or deleted product makes save refuse, so blank fields can
            // never overwrite the stored product.
            m_loadError = *failure;
        } else if (!product || product->isDeleted) {
            m_notFound = true;
        } else {
            m_name = product->nameAr;
            m_barcode = product->barcode.value_or(QString());
            m_salePrice = decimalText(product->unitPrice);
            m_costPrice = product->costPrice ? decimalText(*product->costPrice) : QString();
            m_stockQty = QString::number(product->stockQty);
            // Kept so validate can tell save which stock figure was shown, letting it see whether
            // the user changed it.
            m_stockAsShown = product->stockQty;
            m_minStockAlert = QString::number(product->minStockAlert);
            m_notes = product->notes.value_or(QString());
            m_categoryId = product->categoryId.value_or(0);
            m_trackStock = product->trackStock;
            m_hasVariants = product->hasVariants;
            m_isOffer = product->isOffer;
            m_imagePath = product->imagePath.value_or(QString());
            for (const auto& line : bundle) {
                QString name = line.product.nameAr;
                // A line's name is the product's name plus its variant label when that label is
                // not empty, the same form as lineName in variantChoices.
                if (line.variant && !variantLabel(*line.variant).isEmpty())
                    name += QStringLiteral(" - ") + variantLabel(*line.variant);
                m_lines.push_back({{line.item.productId, line.variant ? std::optional(line.variant->id) : std::nullopt,
                                    line.item.qty},
                                   name});
            }
        }
    }
    // The title and the signals are emitted even when the load failed, so the view shows the
    // not-found or error state.
    setTitle(editing() ? QStringLiteral("تعديل منتج") : QStringLiteral("إضافة منتج"));
    emit loaded();
    emit switchesChanged();
    emit componentsChanged();
    emit stateChanged();
}

QString ProductFormViewModel::saveText() const {
    return editing() ? QStringLiteral("حفظ التعديلات") : QStringLiteral("إضافة المنتج");
}

void ProductFormViewModel::toggleOffer(bool on) {
    if (on == m_isOffer) return;
    m_isOffer = on;
    // An offer neither tracks stock nor has variants; turning the offer off drops its components,
    // but tracking stays off.
    if (on) {
        m_trackStock = false;
        m_hasVariants = false;
    } else {
        m_lines.clear();
        emit componentsChanged();
    }
    emit switchesChanged();
}

void ProductFormViewModel::toggleVariants(bool on) {
    // Variants are refused on an offer. Turning them on forces tracking, and while editing it
    // opens the variants screen straight away.
    if (on == m_hasVariants || (on && m_isOffer)) return;
    m_hasVariants = on;
    if (on) m_trackStock = true;
    emit switchesChanged();
    if (on && editing()) openVariants();
}

void ProductFormViewModel::openVariants() {
    if (!editing()) return;
    const QString name = m_name.trimmed();
    // A blank name falls back to a generic product word, so the variants screen always has a
    // title.
    emit variantsRequested(m_id, name.isEmpty() ? QStringLiteral("المنتج") : name);
}

bool ProductFormViewModel::shownTrackStock() const {
    // An offer never shows tracking, and variants show it as on even when m_trackStock is off.
    if (m_isOffer) return false;
    return m_hasVariants || m_trackStock;
}

void ProductFormViewModel::setTrackStock(bool on) {
    // Refused while trackStockEnabled() is false or when the value does not change, so no signal
    // is emitted for a no-op.
    if (!trackStockEnabled() || on == m_trackStock) return;
    m_trackStock = on;
    emit switchesChanged();
}

void ProductFormViewModel::setImagePath(const QString& path) {
    m_imagePath = path;
    emit switchesChanged();
}

QUrl ProductFormViewModel::imageUrl() const {
    return picture_paths::existingFileUrl(m_imagePath);
}

QVariantList ProductFormViewModel::components() const {
    QVariantList list;
    for (const auto& line : m_lines)
        list << QVariantMap{{QStringLiteral("name"), line.name},
                            {QStringLiteral("qtyText"),
                             QStringLiteral("الكمية داخل العرض: ") + QString::number(line.component.qty)}};
    return list;
}

void ProductFormViewModel::addComponent(qint64 productId, qint64 variantId, const QString& name) {
    // A variant id of 0 or less means the product itself. Adding the same product and variant
    // again raises its quantity instead, so the same item twice gives one line with quantity 2.
    const std::optional<std::int64_t> variant = variantId > 0 ? std::optional<std::int64_t>(variantId) : std::nullopt;
    auto same = std::find_if(m_lines.begin(), m_lines.end(), [&](const Line& l) {
        return l.component.productId == productId && l.component.variantId == variant;
    });
    if (same != m_lines.end())
        ++same->component.qty;
    else
        m_lines.push_back({{productId, variant, 1}, name});
    emit componentsChanged();
}

void ProductFormViewModel::increaseComponent(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    ++m_lines[static_cast<std::size_t>(index)].component.qty;
    emit componentsChanged();
}

void ProductFormViewModel::decreaseComponent(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    auto& line = m_lines[static_cast<std::size_t>(index)];
    // Decreasing a quantity of 1 removes the line, so no line is ever kept with quantity 0.
    if (line.component.qty <= 1)
        m_lines.erase(m_lines.begin() + index);
    else
        --line.component.qty;
    emit componentsChanged();
}

void ProductFormViewModel::removeComponent(int index) {
    if (index < 0 || index >= static_cast<int>(m_lines.size())) return;
    m_lines.erase(m_lines.begin() + index);
    emit componentsChanged();
}

bool ProductFormViewModel::productHasVariants(qint64 productId) const {
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return false;
    std::optional<Product> product;
    // A failed read is ignored and treated as having no variants.
    failureOf([&] { product = db->productsDao().getById(productId); }, QString(), "reading a component product");
    return product && product->hasVariants;
}

QVariantList ProductFormViewModel::variantChoices(qint64 productId) const {
    QVariantList list;
    AppDatabase* db = DatabaseProvider::current();
    if (!db) return list;
    std::optional<Product> product;
    std::vector<ProductVariant> variants;
    failureOf(
        [&] {
            product = db->productsDao().getById(productId);
            variants = db->productsDao().getVariants(productId);
        },
        QString(), "reading a component's variants");
    // A missing product, or a failed read, gives an empty list. Each choice's price is the
    // variant's override, or else the product's own unit price.
    if (!product) return list;
    for (const auto& v : variants) {
        const QString label = variantLabel(v);
        list << QVariantMap{
            {QStringLiteral("variantId"), QVariant::fromValue<qint64>(v.id)},
            {QStringLiteral("title"), label.isEmpty() ? QStringLiteral("متغير") : label},
            {QStringLiteral("lineName"),
             label.isEmpty() ? product->nameAr : product->nameAr + QStringLiteral(" - ") + label},
            {QStringLiteral("priceText"), CurrencyUtils::formatCents(v.priceOverride.value_or(product->unitPrice))}};
    }
    return list;
}

QString ProductFormViewModel::trackStockHint() const {
    return wordingOf(typeOf(m_businessType)).trackStockHint;
}

QString ProductFormViewModel::notesLabel() const {
    return wordingOf(typeOf(m_businessType)).productNotesLabel;
}

QString ProductFormViewModel::notesHint() const {
    return wordingOf(typeOf(m_businessType)).productNotesHint;
}

QString ProductFormViewModel::variantsHint() const {
    return editing() ? QStringLiteral("اضغط إدارة المقاسات والألوان لإضافة سعر أو مخزون لكل مقاس/لون.")
                     : QStringLiteral("احفظ المنتج أولا، وبعدها افتح المقاسات والألوان من شاشة المخزون.");
}

// Runs in two stages, filling the field errors and the draft together. Name and barcode errors
// come only from the product rules, so they are cleared first.
bool ProductFormViewModel::validate(AppDatabase& db, ProductDraft& draft) {
    // Typed text first: what cannot even be read as a number.
    m_nameError.clear();
    m_barcodeError.clear();
    // A number past the ceiling says so; other text that is no amount is "not valid".
    auto amountProblem = [](const QString& text, const AmountEntry& entry, const QString& unreadable) {
        if (text.trimmed().isEmpty() || CurrencyUtils::readAmount(text)) return entry.problem();
        return entry.beyondCeiling() ? entry.problem() : unreadable;
    };
    const AmountEntry price(m_salePrice);  // zero or less: the product's rule says "required"
    m_priceError = amountProblem(m_salePrice, price, QStringLiteral("السعر غير صالح"));
    m_costError.clear();
    std::optional<std::int64_t> cost;
    if (!m_costPrice.trimmed().isEmpty()) {
        const AmountEntry entry(m_costPrice, AmountEntry::Sign::notNegative);
        m_costError = amountProblem(m_costPrice, entry, QStringLiteral("سعر التكلفة غير صالح"));
        // The cost is set only when text was typed, so a blank cost is saved as none.
        cost = entry.cents();
    }
    m_quantityError.clear();
    // The stock figure may go as low as half the minimum int64, while the alert must fall between
    // 0 and kMaxStock.
    const WholeNumberEntry qty(m_stockQty, std::numeric_limits<std::int64_t>::min() / 2, limits::kMaxStock, 0);
    const WholeNumberEntry alert(m_minStockAlert, 0, limits::kMaxStock, 0);
    // Quantity errors count only while quantities are shown. The stock's problem takes priority
    // over the alert's, so only one message appears.
    if (showQuantities()) m_quantityError = !qty.acceptable() ? qty.problem() : alert.problem();

    draft.name = m_name;
    draft.barcode = m_barcode;
    draft.categoryId = categoryId() > 0 ? std::optional<std::int64_t>(categoryId()) : std::nullopt;
    draft.unitPrice = price.cents();
    draft.costPrice = cost;
    // A figure that cannot be read goes into the draft as 0; its field error still stops the save.
    draft.stockQty = qty.value().value_or(0);
    if (editing()) draft.stockAsShown = m_stockAsShown;  // only a changed figure replaces the stock
    draft.minStockAlert = alert.value().value_or(0);
    draft.trackStock = m_trackStock;
    draft.hasVariants = m_hasVariants;
    draft.isOffer = m_isOffer;
    draft.imagePath = m_imagePath.isEmpty() ? std::nullopt : std::optional<QString>(m_imagePath);
    draft.notes = m_notes;
    for (const auto& line : m_lines) draft.components.push_back(line.component);

    // Then the product's own rules, the same ones every writer meets.
    QString formProblem;
    const auto failure = failureOf(
        [&] {
            // Rule errors fill only the fields the typed-text stage left empty, so a text problem
            // stays the one shown.
            const auto problems = editor(db).check(editedId(), draft);
            m_nameError = problems.name;
            m_barcodeError = problems.barcode;
            if (m_priceError.isEmpty()) m_priceError = problems.price;
            if (m_costError.isEmpty()) m_costError = problems.cost;
            if (m_quantityError.isEmpty() && showQuantities()) m_quantityError = problems.quantity;
            formProblem = problems.variants;
        },
        "checking a product");
    // A failed check shows its message; otherwise the variants problem is shown, and an empty one
    // clears the form's message.
    setErrorText(failure.value_or(formProblem));
    return !failure && formProblem.isEmpty() && m_nameError.isEmpty() && m_barcodeError.isEmpty() &&
           m_priceError.isEmpty() && m_costError.isEmpty() && m_quantityError.isEmpty();
}

bool ProductFormViewModel::save() {
    AppDatabase* db = DatabaseProvider::current();
    // Refused without a database, during a save, or after a failed or not-found load.
    if (!db || saving() || m_notFound || !m_loadError.isEmpty()) return false;
    ProductDraft draft;
    if (!validate(*db, draft)) {
        emit stateChanged();  // the fields and the form's message say why
        return false;
    }
    // Checks against the current database, then hands the write to runSave with its own database,
    // keeping the new or edited id in m_savedId.
    return runSave([&](AppDatabase& writeDb) { m_savedId = editor(writeDb).save(editedId(), draft); },
                   editing() ? QStringLiteral("تم تحديث المنتج") : QStringLiteral("تم إضافة المنتج"), "saving a product");
}

}  // namespace ledgra
