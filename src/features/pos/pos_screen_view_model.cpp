/*
 * Drives the sales screen: keeps the typed search text and its trimmed query, the category and the
 * business type, and pushes them as one filter into the product grid. A product reaches the cart
 * by a tapped card, a submitted code or name, a scale label, or a variant chosen in the picker.
 * Each of these paths runs inside guarded, so a database failure turns into a Failure message
 * instead of escaping. Cart changes come back through followCart, which moves the selected line
 * that the quantity and delete keys act on. Results the cashier should see are reported through
 * the message signal, not through return values.
 */
#include "pos_screen_view_model.h"

#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/bidi_text.h"
#include "core/formatting/currency_utils.h"
#include "core/formatting/whole_number_entry.h"
#include "core/formatting/money_math.h"
#include "core/pos/scale_barcode.h"
#include "core/pos/variant_stock.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "pos_layout.h"

namespace ledgra {

namespace {

// These are the texts shown to the cashier. Those with %1 are filled with a product name, or with
// a code passed through bidi::isolateLtr.
const QString kAddedPrefix = QStringLiteral("تمت إضافة ");
const QString kAddedSuffix = QStringLiteral(" إلى السلة");
const QString kNotFound = QStringLiteral("لا يوجد منتج بالرمز %1");
const QString kScannedOut = QStringLiteral("«%1» غير متوفر في المخزون");
const QString kChooseVariant = QStringLiteral("اختر المتغير المطلوب من نتيجة البحث");
const QString kVariantOut = QStringLiteral("هذا المتغير غير متوفر في المخزون");
const QString kProductOut = QStringLiteral("هذا المنتج غير متوفر في المخزون");
const QString kNoVariants = QStringLiteral("لا توجد متغيرات لهذا المنتج");
const QString kProductGone = QStringLiteral("هذا المنتج لم يعد متاحاً للبيع");
const QString kQtyPrefix = QStringLiteral("الكمية: ");
const QString kScaleCheckDigit = QStringLiteral("باركود الميزان %1 غير صالح: رقم التحقق لا يطابق");
const QString kScaleUnknownItem = QStringLiteral("لا يوجد منتج بكود الميزان %1");
const QString kScaleNotPlain = QStringLiteral("«%1» له متغيرات أو هو عرض: لا يباع بملصق الميزان");
const QString kScaleTooDear = QStringLiteral("سعر «%1» بهذا الوزن يتجاوز الحد المسموح");

// A product is for sale only when it was found, is active and is not deleted. A missing optional
// gives false.
bool sellable(const std::optional<Product>& product) {
    return product && product->isActive && !product->isDeleted;
}

// Scanned, tapped and scale-label products all use this test. It passes the product's own tracking
// flag, variant flag and stock quantity to isOutOfStock.
bool plainProductOut(const Product& product) {
    return isOutOfStock(product.trackStock, product.hasVariants, product.stockQty);
}

// Joins the variant's details with a dash. A variant with no details gets the fixed fallback
// label.
QString pickerRowLabel(const ProductVariant& variant) {
    const QStringList details = variantDetails(variant);
    return details.isEmpty() ? QStringLiteral("متغير") : details.join(QStringLiteral(" - "));
}

// A variant with its own stock shows only its available amount. A variant that draws on the
// product's stock shows the shared amount and stock.need.
QString pickerStockText(const Product& product, const ProductVariant& variant) {
    const VariantStock stock = variantStockOf(product, variant);
    if (!stock.sharesProductStock) return QStringLiteral("المخزون: ") + QString::number(stock.available);
    return QStringLiteral("متاح من المخزون الأساسي: ") + QString::number(stock.available) +
           QStringLiteral(" / يخصم ") + QString::number(stock.need);
}

}  // namespace

// Pushes the starting empty filter and the retail type into the child models, so the grid and the
// category bar match the default fields from the start.
PosScreenViewModel::PosScreenViewModel(QObject* parent)
    : QObject(parent), m_products(this), m_categories(this) {
    applyFilter();
    m_categories.setBusinessType(businessType());
}

// The old cart's connection is dropped before the new one is made, so the old cart can no longer
// move the selection. followCart then runs once to match the selection and totals to the new cart,
// or to none.
void PosScreenViewModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    QObject::disconnect(m_cartConnection);
    m_cart = cart;
    if (cart) m_cartConnection = connect(cart, &CartNotifier::stateChanged, this, &PosScreenViewModel::followCart);
    followCart();
}

void PosScreenViewModel::setBusinessType(const QString& name) {
    // Unknown names fall back to retail. Setting one while already retail changes nothing and
    // emits nothing.
    const BusinessType type = parseBusinessType(name).value_or(BusinessType::retail);
    if (type == m_businessType) return;
    m_businessType = type;
    m_categories.setBusinessType(businessType());
    applyFilter();
    emit businessTypeChanged();
}

QString PosScreenViewModel::narrowTitle() const {
    return wordingOf(m_businessType).salesTitle;
}

void PosScreenViewModel::setCategoryId(qint64 id) {
    if (id == m_categoryId) return;
    m_categoryId = id;
    applyFilter();
    emit categoryIdChanged();
}

// Zero when there is no cart; otherwise the cart state's total, narrowed to int.
int PosScreenViewModel::totalItems() const {
    return m_cart ? static_cast<int>(m_cart->state().totalItems()) : 0;
}

// The grid gets the trimmed query, not the raw text, so surrounding spaces never change the
// results.
void PosScreenViewModel::applyFilter() {
    m_products.setFilter({m_query, m_categoryId, businessType()});
}

// Returns early only when both the raw text and the query are unchanged, so a change in spaces
// alone still updates searchText. Any change drops the arrow highlight, because the rows it
// pointed to may have moved.
void PosScreenViewModel::setSearch(const QString& text) {
    const QString query = text.trimmed();
    if (text == m_searchText && query == m_query) return;
    m_searchText = text;
    m_query = query;
    applyFilter();
    setHighlighted(-1);
    emit searchTextChanged();
}

void PosScreenViewModel::followCart() {
    // The line just added or changed is the one the keys act on next.
    const int lines = m_cart ? static_cast<int>(m_cart->state().items.size()) : 0;
    const int changed = m_cart ? m_cart->lastChangedLine() : -1;
    // When no line is reported as changed, the selection is kept but capped. With three lines and
    // no selection it becomes 2. With selection 4 and two lines left it becomes 1. In an empty
    // cart lines - 1 is -1, so the selection clears.
    if (changed >= 0) setSelectedLine(changed);
    else setSelectedLine(std::min(m_selectedLine < 0 ? lines - 1 : m_selectedLine, lines - 1));
    emit cartChanged();
}

void PosScreenViewModel::setSelectedLine(int line) {
    if (line == m_selectedLine) return;
    m_selectedLine = line;
    emit selectedLineChanged();
}

void PosScreenViewModel::setHighlighted(int row) {
    if (row == m_highlighted) return;
    m_highlighted = row;
    emit highlightedResultChanged();
}

bool PosScreenViewModel::moveLineSelection(int step) {
    const int lines = m_cart ? static_cast<int>(m_cart->state().items.size()) : 0;
    if (lines == 0) return false;
    setSelectedLine(std::clamp(m_selectedLine + step, 0, lines - 1));
    return true;
}

// The callback gets the line's current quantity, and its result is raised to at least 1. So '-' on
// a quantity of 1 keeps the line at 1 instead of removing it.
void PosScreenViewModel::changeSelectedQty(const std::function<std::int64_t(std::int64_t)>& qty) {
    if (!m_cart || m_selectedLine < 0) return;
    const auto& line = m_cart->state().items[static_cast<std::size_t>(m_selectedLine)];
    m_cart->updateQty(m_selectedLine, std::max<std::int64_t>(1, qty(line.qty)));
}

PosScreenViewModel::KeyOutcome PosScreenViewModel::fieldKey(int key, const QString& text, int modifiers) {
    // A scanner set to end its codes with a line feed (alone or as Ctrl+J)
    // ends them as Enter does.
    if (key != Qt::Key_Return && key != Qt::Key_Enter && (text == QLatin1String("\n") || text == QLatin1String("\r"))) {
        submitBarcode(m_searchText);
        return KeyHandled;
    }
    // Keys with Ctrl, Alt or Meta are left to the field. This check comes after the line-feed
    // test, so a Ctrl+J terminator is still caught.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return KeyTyped;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        const int rows = m_products.count();
        if (rows == 0) return KeyTyped;
        // With nothing highlighted, Down starts above the first row and Up starts below the last.
        // Example: 5 rows, none highlighted, Up gives clamp(4, 0, 4) = 4. After that each move is
        // clamped.
        const int from = m_highlighted < 0 ? (key == Qt::Key_Down ? -1 : rows) : m_highlighted;
        setHighlighted(std::clamp(from + (key == Qt::Key_Down ? 1 : -1), 0, rows - 1));
        return KeyHandled;
    }
    const bool hasLine = m_cart && m_selectedLine >= 0;
    // These keys act on the cart only while the field is empty. Inside a search, '+', '-' and '?'
    // are typed as text.
    if (m_searchText.isEmpty()) {
        // Both the Latin and the Arabic question mark ask for help.
        if (text == QLatin1String("?") || text == QStringLiteral("؟")) return KeyShowsHelp;
        if (!hasLine) return KeyTyped;
        if (text == QLatin1String("+")) {
            // Capped at limits::kMaxQuantity. The minus case relies on changeSelectedQty's floor
            // of 1.
            changeSelectedQty([](std::int64_t q) { return std::min(q + 1, limits::kMaxQuantity); });
            return KeyHandled;
        }
        // The ASCII hyphen and the Unicode minus sign both count.
        if (text == QLatin1String("-") || text == QStringLiteral("−")) {
            changeSelectedQty([](std::int64_t q) { return q - 1; });
            return KeyHandled;
        }
        if (key == Qt::Key_Delete) {
            m_cart->removeItem(m_selectedLine);
            return KeyHandled;
        }
        return KeyTyped;
    }
    // When read() finds no number in the query, '*' is typed like any other character. Example:
    // the query 3 followed by '*' sets the line to 3 and clears the field. A number outside
    // 1…kMaxQuantity keeps the text and shows the entry's problem as a warning.
    if ((text == QLatin1String("*") || text == QStringLiteral("×")) && hasLine &&
        WholeNumberEntry::read(m_query).has_value()) {
        const WholeNumberEntry entry(m_query, 1, limits::kMaxQuantity);
        if (!entry.acceptable()) {
            emit message(kQtyPrefix + entry.problem(), Warning);
            return KeyHandled;
        }
        const std::int64_t qty = *entry.value();
        changeSelectedQty([qty](std::int64_t) { return qty; });
        clearSearch();
        return KeyHandled;
    }
    return KeyTyped;
}

void PosScreenViewModel::setSearchText(const QString& text) {
    setSearch(text);
}

void PosScreenViewModel::clearSearch() {
    setSearch(QString());
}

bool PosScreenViewModel::clearSearchIfAny() {
    // Checks the query, not the raw text. A field holding only spaces counts as empty and is left
    // as it is.
    if (m_query.isEmpty()) return false;
    clearSearch();
    return true;
}

void PosScreenViewModel::emptyCart() {
    if (m_cart) m_cart->clearCart();
}

void PosScreenViewModel::guarded(const char* context, const std::function<void()>& step) {
    // A failure reported by failureOf for the step is emitted as a Failure. Warnings the step
    // emits itself go out directly.
    if (const auto failure = failureOf(step, context)) emit message(*failure, Failure);
}

void PosScreenViewModel::submitBarcode(const QString& text) {
    // An arrow-key highlight wins over the text: Enter adds that card's product and drops the
    // typed text. The id is read before clearSearch, because clearing filters the grid again.
    if (m_highlighted >= 0 && m_highlighted < m_products.count()) {
        const std::int64_t id = m_products.productIdAt(m_highlighted);
        clearSearch();
        tapProduct(id);
        return;
    }
    const QString code = text.trimmed();
    // Text of spaces alone does nothing.
    if (code.isEmpty()) return;
    guarded("adding a scanned product", [&] {
        ProductsDao& dao = DatabaseProvider::require().productsDao();
        // Looks up the barcode first, then a variant SKU whose product is then loaded. A SKU hit
        // keeps the variant, so that exact variant is added.
        std::optional<Product> product = dao.getByBarcode(code);
        std::optional<ProductVariant> variant;
        if (!product) {
            variant = dao.getVariantBySku(code);
            if (variant) product = dao.getById(variant->productId);
        }
        // Scale labels are tried only when no sellable product answers to the code itself. A
        // registered barcode that also fits the label layout is therefore sold as that product.
        if (!sellable(product) && scaleLabelScanned(code)) return;
        if (!sellable(product)) {
            // Words that name products (a name typed and Enter): one product
            // found is added; several stay as the query with the first one
            // highlighted for the arrows and Enter. A code nothing answers to
            // leaves the field empty for the next scan, and the message names it.
            setSearch(text);
            if (m_products.count() == 1) {
                const std::int64_t id = m_products.productIdAt(0);
                clearSearch();
                // Returning the call both adds the product and leaves the lambda. tapProduct's own
                // guarded reports its failures.
                return tapProduct(id);
            }
            if (m_products.count() > 1) return setHighlighted(0);
            clearSearch();
            emit message(kNotFound.arg(bidi::isolateLtr(code)), Warning);
            return;
        }
        scanned(*product, variant);
    });
}

bool PosScreenViewModel::scaleLabelScanned(const QString& code) {
    AppDatabase& db = DatabaseProvider::require();
    const auto layout = scaleLabelLayoutFrom(db.settingsDao().getValue(keys::scaleLabelLayout).value_or(QString()));
    const ScaleLabelReading reading = readScaleLabel(code, layout);
    // Only notScaleLabel returns false, which lets the caller go on to the name search. Every
    // other outcome clears the field and returns true, even when nothing was added.
    if (reading.kind == ScaleLabelReading::Kind::notScaleLabel) return false;
    clearSearch();
    const QString shownCode = bidi::isolateLtr(code);
    if (reading.kind == ScaleLabelReading::Kind::badCheckDigit) {
        emit message(kScaleCheckDigit.arg(shownCode), Warning);
        return true;
    }
    // The item code as the scale prints it, or without its leading zeros.
    const QString itemCode = reading.label.itemCode;
    QString trimmedCode = itemCode;
    while (trimmedCode.size() > 1 && trimmedCode.startsWith(QLatin1Char('0'))) trimmedCode.remove(0, 1);
    std::optional<Product> product = db.productsDao().getByBarcode(itemCode);
    // The stripped code is tried only when it differs from the printed one and the printed one
    // found nothing sellable.
    if (!sellable(product) && trimmedCode != itemCode) product = db.productsDao().getByBarcode(trimmedCode);
    if (!sellable(product)) {
        emit message(kScaleUnknownItem.arg(bidi::isolateLtr(itemCode)), Warning);
        return true;
    }
    // Variant products and offers are refused by name; only a plain product becomes a label line.
    if (product->hasVariants || product->isOffer) {
        emit message(kScaleNotPlain.arg(product->nameAr), Warning);
        return true;
    }
    if (plainProductOut(*product)) {
        emit message(kScannedOut.arg(product->nameAr), Warning);
        return true;
    }
    // The cart counts whole pieces: the label's weight or price becomes the
    // line's price, and the weight is written in its name.
    CartItem line = CartItem::fromProduct(*product);
    if (layout == ScaleLabelLayout::weight) {
        const auto price = weighedPrice(product->unitPrice, reading.label.value);
        // An empty result from weighedPrice refuses the label with the too-dear message, and no
        // line is added.
        if (!price) {
            emit message(kScaleTooDear.arg(product->nameAr), Warning);
            return true;
        }
        line.unitPrice = *price;
        line.name = product->nameAr + QStringLiteral(" (") + weightText(reading.label.value) + QLatin1Char(')');
    } else {
        // In a price layout the label's value becomes the unit price, and the line keeps the
        // product's name.
        line.unitPrice = reading.label.value;
    }
    if (m_cart) m_cart->addItem(line);
    emit message(kAddedPrefix + line.name + kAddedSuffix, Success);
    return true;
}

void PosScreenViewModel::scanned(const Product& product, const std::optional<ProductVariant>& foundVariant) {
    ProductsDao& dao = DatabaseProvider::require().productsDao();
    // A refused scan empties the field too, ready for the next one; the
    // message says which product it was.
    const auto refuse = [this](const QString& name) {
        clearSearch();
        emit message(kScannedOut.arg(name), Warning);
    };
    const auto variantName = [&](const ProductVariant& v) { return product.nameAr + QStringLiteral(" - ") + pickerRowLabel(v); };
    // Offers are added with their bundle lines.
    if (product.isOffer) {
        addOffer(product);
    } else if (foundVariant) {
        // A SKU scan names one variant, so only that variant's stock is checked.
        if (!addVariant(product, *foundVariant)) return refuse(variantName(*foundVariant));
    } else if (product.hasVariants) {
        const auto variants = dao.getVariants(product.id);
        // With zero or several variants the scan cannot pick one. The field is filled with the
        // product's barcode, or its name when it has none, so the grid shows it for the cashier to
        // choose. The function leaves before the success message.
        if (variants.size() != 1) {
            const QString barcode = product.barcode.value_or(QString()).trimmed();
            setSearch(barcode.isEmpty() ? product.nameAr : barcode);
            emit message(kChooseVariant, Warning);
            return;
        }
        // A product with exactly one variant has that variant added without the picker.
        if (!addVariant(product, variants.front())) return refuse(variantName(variants.front()));
    } else {
        // Whatever the negative-stock setting: a tracked product at zero is not sold by scan.
        if (plainProductOut(product)) return refuse(product.nameAr);
        if (m_cart) m_cart->addItem(CartItem::fromProduct(product));
    }
    // Reached only after an add; every refusal returned earlier.
    clearSearch();
    emit message(kAddedPrefix + product.nameAr + kAddedSuffix, Success);
}

bool PosScreenViewModel::addVariant(const Product& product, const ProductVariant& variant) {
    // Stock is checked even when there is no cart, so the result reports the stock, not whether a
    // line was added.
    if (!variantStockOf(product, variant).enough()) return false;
    if (m_cart) m_cart->addItem(CartItem::fromVariant(product, variant));
    return true;
}

void PosScreenViewModel::addOffer(const Product& offer) {
    // The bundle lines are read at the moment of adding and passed with the offer to
    // CartItem::fromOffer.
    const auto lines = DatabaseProvider::require().productsDao().getBundleLines(offer.id);
    if (m_cart) m_cart->addItem(CartItem::fromOffer(offer, lines));
}

void PosScreenViewModel::tapProduct(qint64 productId) {
    guarded("adding a tapped product", [&] {
        ProductsDao& dao = DatabaseProvider::require().productsDao();
        const std::optional<Product> product = dao.getById(productId);
        if (!sellable(product)) {
            emit message(kProductGone, Warning);
            return;
        }
        // The card of an out-of-stock product takes no tap; the rule holds here too.
        if (plainProductOut(*product)) {
            emit message(kProductOut, Warning);
            return;
        }
        // Offers come before variants, so a product flagged as both is added as an offer. A
        // variant product opens the picker instead of adding a line.
        if (product->isOffer) addOffer(*product);
        else if (product->hasVariants) openPicker(*product);
        else if (m_cart) m_cart->addItem(CartItem::fromProduct(*product));
    });
}

void PosScreenViewModel::openPicker(const Product& product) {
    const auto variants = DatabaseProvider::require().productsDao().getVariants(product.id);
    if (variants.empty()) {
        emit message(kNoVariants, Warning);
        return;
    }
    // One row per variant. The price is the variant's override or else the product's price,
    // formatted from cents. Variants with too little stock are sent disabled rather than left out.
    QVariantList rows;
    for (const auto& variant : variants) {
        const QString price = CurrencyUtils::formatCents(variant.priceOverride.value_or(product.unitPrice));
        rows.append(QVariantMap{
            {QStringLiteral("variantId"), QVariant::fromValue<qint64>(variant.id)},
            {QStringLiteral("label"), pickerRowLabel(variant)},
            {QStringLiteral("detail"),
             QStringLiteral("السعر: ") + price + QStringLiteral(" | ") + pickerStockText(product, variant)},
            {QStringLiteral("enabled"), variantStockOf(product, variant).enough()},
        });
    }
    // The product id is kept so chooseVariant can refuse a variant of another product. Title and
    // rows are set before variantPickerRequested, so the dialog opens with them filled.
    m_pickerProductId = product.id;
    m_pickerTitle = product.nameAr;
    m_pickerRows = rows;
    emit pickerChanged();
    emit variantPickerRequested();
}

void PosScreenViewModel::chooseVariant(qint64 variantId) {
    guarded("adding a chosen variant", [&] {
        ProductsDao& dao = DatabaseProvider::require().productsDao();
        // Read again: a sale since the picker opened may have taken the stock.
        const std::optional<ProductVariant> variant = dao.getVariantById(variantId);
        const std::optional<Product> product = variant ? dao.getById(variant->productId) : std::nullopt;
        // One message covers three cases: a vanished variant, a variant of a product other than
        // the picker's, and a product no longer for sale.
        if (!variant || variant->productId != m_pickerProductId || !sellable(product)) {
            emit message(kProductGone, Warning);
            return;
        }
        if (!addVariant(*product, *variant)) emit message(kVariantOut, Warning);
    });
}

void PosScreenViewModel::toggleCartView() {
    m_cartViewShowing = !m_cartViewShowing;
    emit cartViewShowingChanged();
}

bool PosScreenViewModel::goBack() {
    // Only the narrow cart view counts here. False leaves the back action to the caller.
    if (!m_cartViewShowing) return false;
    toggleCartView();
    return true;
}

// These wrappers expose the pos_layout functions to QML unchanged.
bool PosScreenViewModel::isWide(double width) const {
    return pos_layout::isWide(width);
}

int PosScreenViewModel::gridColumns(double gridWidth) const {
    return pos_layout::gridColumns(gridWidth);
}

double PosScreenViewModel::cardHeight(double gridWidth) const {
    return pos_layout::cardHeight(gridWidth);
}

double PosScreenViewModel::cartPanelWidth(double width) const {
    return pos_layout::cartPanelWidth(width);
}

bool PosScreenViewModel::needsScroll(double height) const {
    // Example: a height of 300 is below kScrollBelowHeight and gives true; 360 gives false.
    return height < pos_layout::kScrollBelowHeight;
}

double PosScreenViewModel::scrolledHeight() const {
    return pos_layout::kScrolledHeight;
}

}  // namespace ledgra
