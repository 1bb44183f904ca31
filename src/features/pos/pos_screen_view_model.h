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
public:
    enum MessageKind { Success, Warning, Failure };
    Q_ENUM(MessageKind)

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

    // The search field's text as typed; the query is its trimmed form.
    Q_INVOKABLE void setSearchText(const QString& text);
    Q_INVOKABLE void clearSearch();
    // Escape: clears a non-empty query; false when there was none.
    Q_INVOKABLE bool clearSearchIfAny();
    // Empties the cart at once, without asking.
    Q_INVOKABLE void emptyCart();
    // Enter in the search field or a code from the camera.
    Q_INVOKABLE void submitBarcode(const QString& text);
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

private:
    void setSearch(const QString& text);
    void applyFilter();
    void scanned(const Product& product, const std::optional<ProductVariant>& variant);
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
};

}  // namespace ledgra
