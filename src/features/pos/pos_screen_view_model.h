#pragma once

#include "category_bar_model.h"
#include "core/business/business_type.h"
#include "core/pos/cart_notifier.h"
#include "product_grid_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace ledgra {

// The sales screen's state: the search text and query, the selected category,
// the narrow layout's cart view, and every way a product reaches the cart
// (a tapped card, a scanned or typed code, a variant chosen in the picker).
class PosScreenViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY businessTypeChanged)
    Q_PROPERTY(QString searchHint READ searchHint NOTIFY businessTypeChanged)
    Q_PROPERTY(QString narrowTitle READ narrowTitle NOTIFY businessTypeChanged)
    Q_PROPERTY(QString searchText READ searchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString query READ query NOTIFY searchTextChanged)
    Q_PROPERTY(qint64 categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
    Q_PROPERTY(ledgra::ProductGridModel* products READ products CONSTANT)
    Q_PROPERTY(ledgra::CategoryBarModel* categories READ categories CONSTANT)
    Q_PROPERTY(int totalItems READ totalItems NOTIFY cartChanged)
    Q_PROPERTY(bool cartViewShowing READ cartViewShowing NOTIFY cartViewShowingChanged)
    Q_PROPERTY(QString pickerTitle READ pickerTitle NOTIFY pickerChanged)
    Q_PROPERTY(QVariantList pickerRows READ pickerRows NOTIFY pickerChanged)
    // The cart line the quantity and delete keys act on; -1 when the cart is empty.
    Q_PROPERTY(int selectedLine READ selectedLine NOTIFY selectedLineChanged)
    // The product card the arrow keys reached, which Enter adds; -1 when none.
    Q_PROPERTY(int highlightedResult READ highlightedResult NOTIFY highlightedResultChanged)
public:
    enum MessageKind { Success, Warning, Failure };
    Q_ENUM(MessageKind)
    // What a key pressed in the search field came to.
    enum KeyOutcome { KeyTyped, KeyHandled, KeyShowsHelp };
    Q_ENUM(KeyOutcome)

    explicit PosScreenViewModel(QObject* parent = nullptr);

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    QString businessType() const { return businessTypeName(m_businessType); }
    // A stored business type name; anything else counts as retail.
    void setBusinessType(const QString& name);
    QString searchHint() const { return wordingOf(m_businessType).searchHint; }
    QString narrowTitle() const;
    QString searchText() const { return m_searchText; }
    QString query() const { return m_query; }
    qint64 categoryId() const { return m_categoryId; }
    void setCategoryId(qint64 id);
    ProductGridModel* products() { return &m_products; }
    CategoryBarModel* categories() { return &m_categories; }
    int totalItems() const;
    bool cartViewShowing() const { return m_cartViewShowing; }
    QString pickerTitle() const { return m_pickerTitle; }
    QVariantList pickerRows() const { return m_pickerRows; }
    int selectedLine() const { return m_selectedLine; }
    int highlightedResult() const { return m_highlighted; }

    // The search field's text as typed; the query is its trimmed form.
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void clearSearch();
    // Escape: clears a non-empty query; false when there was none.
    Q_INVOKABLE bool clearSearchIfAny();
    // Empties the cart at once, without asking.
    Q_INVOKABLE void emptyCart();
    // Enter in the search field or a code from the camera: the highlighted
    // card when the arrows reached one, else a barcode or SKU; a typed name
    // that finds exactly one product adds it, more highlight the first.
    Q_INVOKABLE void submitBarcode(const QString& text);
    // A key pressed in the search field, before the field types it: the
    // arrows walk the cards; with the field empty, + and − change the
    // selected line's quantity, Delete removes it and ? asks for help; a
    // number followed by * becomes the selected line's quantity.
    Q_INVOKABLE ledgra::PosScreenViewModel::KeyOutcome fieldKey(int key, const QString& text, int modifiers);
    // The previous (-1) or next (+1) cart line; false when the cart is empty.
    Q_INVOKABLE bool moveLineSelection(int step);
    Q_INVOKABLE void tapProduct(qint64 productId);
    // A row of the variant picker; refused when its stock no longer suffices.
    Q_INVOKABLE void chooseVariant(qint64 variantId);

    Q_INVOKABLE void toggleCartView();
    // System back: leaves the narrow cart view first; false when there is nothing to close.
    Q_INVOKABLE bool goBack();

    // Geometry by the space available.
    Q_INVOKABLE bool isWide(double width) const;
    Q_INVOKABLE int gridColumns(double gridWidth) const;
    Q_INVOKABLE double cardHeight(double gridWidth) const;
    Q_INVOKABLE double cartPanelWidth(double width) const;
    Q_INVOKABLE bool needsScroll(double height) const;
    Q_INVOKABLE double scrolledHeight() const;

signals:
    void cartChanged();
    void businessTypeChanged();
    void searchTextChanged();
    void categoryIdChanged();
    void cartViewShowingChanged();
    void pickerChanged();
    // A transient bottom message; each one replaces any still on screen.
    void message(const QString& text, ledgra::PosScreenViewModel::MessageKind kind);
    void variantPickerRequested();
    void selectedLineChanged();
    void highlightedResultChanged();

private:
    void setSearch(const QString& text);
    void followCart();
    void setSelectedLine(int line);
    void setHighlighted(int row);
    // The selected line's quantity becomes `qty` (at least 1).
    void changeSelectedQty(const std::function<std::int64_t(std::int64_t)>& qty);
    void applyFilter();
    void scanned(const Product& product, const std::optional<ProductVariant>& variant);
    // A label printed by the shop's scale, when the sales settings read them:
    // its product added at the label's weight or price, or the message why
    // not. False when the code is no scale label (it is looked up further).
    bool scaleLabelScanned(const QString& code);
    // Adds the variant line when its stock suffices; false when it does not.
    bool addVariant(const Product& product, const ProductVariant& variant);
    void addOffer(const Product& offer);
    void openPicker(const Product& product);
    // Runs a step that reads or writes; a failure becomes a message and the log.
    void guarded(const char* context, const std::function<void()>& step);

    QPointer<CartNotifier> m_cart;
    QMetaObject::Connection m_cartConnection;
    BusinessType m_businessType = BusinessType::retail;
    QString m_searchText;
    QString m_query;
    qint64 m_categoryId = 0;
    bool m_cartViewShowing = false;
    ProductGridModel m_products;
    CategoryBarModel m_categories;
    std::int64_t m_pickerProductId = 0;
    QString m_pickerTitle;
    QVariantList m_pickerRows;
    int m_selectedLine = -1;
    int m_highlighted = -1;
};

}  // namespace ledgra
