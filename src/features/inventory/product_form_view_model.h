#pragma once

#include "core/catalog/product_editor.h"
#include "features/common/form_view_model.h"

#include <QVariantList>

namespace ledgra {

// The product form (new: productId 0; edit: the product's id). The stored
// product is read once when the id is set and the fields are filled from it
// that one time (signal `loaded`); typing goes back through the setters and
// is never overwritten. Offer components are kept here and saved with the
// product in one transaction; saving ends with `finished`.
class ProductFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString businessType READ businessType WRITE setBusinessType NOTIFY wordingChanged)
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY loaded)
    Q_PROPERTY(bool editing READ editing NOTIFY loaded)
    Q_PROPERTY(bool notFound READ notFound NOTIFY loaded)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loaded)
    Q_PROPERTY(QString saveText READ saveText NOTIFY loaded)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY loaded)
    Q_PROPERTY(QString barcode READ barcode WRITE setBarcode NOTIFY loaded)
    Q_PROPERTY(QString salePrice READ salePrice WRITE setSalePrice NOTIFY loaded)
    Q_PROPERTY(QString costPrice READ costPrice WRITE setCostPrice NOTIFY loaded)
    Q_PROPERTY(QString stockQty READ stockQty WRITE setStockQty NOTIFY loaded)
    Q_PROPERTY(QString minStockAlert READ minStockAlert WRITE setMinStockAlert NOTIFY loaded)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY loaded)
    Q_PROPERTY(qint64 categoryId READ categoryId WRITE setCategoryId NOTIFY switchesChanged)
    Q_PROPERTY(QVariantList categoryOptions READ categoryOptions NOTIFY wordingChanged)
    Q_PROPERTY(int categoryIndex READ categoryIndex NOTIFY switchesChanged)
    Q_PROPERTY(bool isOffer READ isOffer WRITE toggleOffer NOTIFY switchesChanged)
    Q_PROPERTY(bool hasVariants READ hasVariants WRITE toggleVariants NOTIFY switchesChanged)
    Q_PROPERTY(bool trackStock READ shownTrackStock WRITE setTrackStock NOTIFY switchesChanged)
    Q_PROPERTY(bool trackStockEnabled READ trackStockEnabled NOTIFY switchesChanged)
    Q_PROPERTY(bool showQuantities READ showQuantities NOTIFY switchesChanged)
    Q_PROPERTY(QString imagePath READ imagePath WRITE setImagePath NOTIFY switchesChanged)
    Q_PROPERTY(QUrl imageUrl READ imageUrl NOTIFY switchesChanged)
    Q_PROPERTY(QVariantList components READ components NOTIFY componentsChanged)
    Q_PROPERTY(QString trackStockHint READ trackStockHint NOTIFY wordingChanged)
    Q_PROPERTY(QString notesLabel READ notesLabel NOTIFY wordingChanged)
    Q_PROPERTY(QString notesHint READ notesHint NOTIFY wordingChanged)
    Q_PROPERTY(QString variantsHint READ variantsHint NOTIFY loaded)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
    Q_PROPERTY(QString priceError READ priceError NOTIFY stateChanged)
    Q_PROPERTY(QString costError READ costError NOTIFY stateChanged)
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY stateChanged)
    Q_PROPERTY(QString barcodeError READ barcodeError NOTIFY stateChanged)
    // The product the last successful save wrote (0 before any), read on `finished`.
    Q_PROPERTY(qint64 savedProductId READ savedProductId NOTIFY stateChanged)
public:
    explicit ProductFormViewModel(QObject* parent = nullptr);

    QString businessType() const { return m_businessType; }
    void setBusinessType(const QString& name);
    qint64 productId() const { return m_id; }
    void setProductId(qint64 id);
    bool editing() const { return m_id > 0; }
    bool notFound() const { return m_notFound; }
    QString loadError() const { return m_loadError; }
    QString saveText() const;

    QString name() const { return m_name; }
    void setName(const QString& v) { m_name = v; }
    QString barcode() const { return m_barcode; }
    void setBarcode(const QString& v) { m_barcode = v; }
    QString salePrice() const { return m_salePrice; }
    void setSalePrice(const QString& v) { m_salePrice = v; }
    QString costPrice() const { return m_costPrice; }
    void setCostPrice(const QString& v) { m_costPrice = v; }
    QString stockQty() const { return m_stockQty; }
    void setStockQty(const QString& v) { m_stockQty = v; }
    QString minStockAlert() const { return m_minStockAlert; }
    void setMinStockAlert(const QString& v) { m_minStockAlert = v; }
    QString notes() const { return m_notes; }
    void setNotes(const QString& v) { m_notes = v; }

    qint64 categoryId() const;
    void setCategoryId(qint64 id);
    QVariantList categoryOptions() const { return m_categoryOptions; }
    int categoryIndex() const;
    bool isOffer() const { return m_isOffer; }
    void toggleOffer(bool on);
    bool hasVariants() const { return m_hasVariants; }
    void toggleVariants(bool on);
    bool shownTrackStock() const;
    void setTrackStock(bool on);
    bool trackStockEnabled() const { return !m_isOffer && !m_hasVariants; }
    bool showQuantities() const { return shownTrackStock() && !m_hasVariants; }
    QString imagePath() const { return m_imagePath; }
    void setImagePath(const QString& path);
    QUrl imageUrl() const;
    QVariantList components() const;
    QString trackStockHint() const;
    QString notesLabel() const;
    QString notesHint() const;
    QString variantsHint() const;
    QString nameError() const { return m_nameError; }
    QString priceError() const { return m_priceError; }
    QString costError() const { return m_costError; }
    QString quantityError() const { return m_quantityError; }
    QString barcodeError() const { return m_barcodeError; }
    qint64 savedProductId() const { return m_savedId; }

    // A picked component: one equal to an existing line raises its quantity.
    Q_INVOKABLE void addComponent(qint64 productId, qint64 variantId, const QString& name);
    Q_INVOKABLE void increaseComponent(int index);
    Q_INVOKABLE void decreaseComponent(int index);  // at 1 the line goes
    Q_INVOKABLE void removeComponent(int index);
    // Whether a picked product needs its variant chosen first.
    Q_INVOKABLE bool productHasVariants(qint64 productId) const;
    // The not deleted variants of a product: {variantId, title, lineName, priceText}.
    Q_INVOKABLE QVariantList variantChoices(qint64 productId) const;
    // Opens the variants of the saved product being edited.
    Q_INVOKABLE void openVariants();
    Q_INVOKABLE bool save();

    // The rules of the typed fields, one place for the form and its tests.

signals:
    void loaded();
    void wordingChanged();
    void switchesChanged();
    void componentsChanged();
    void variantsRequested(qint64 productId, const QString& productName);

private:
    struct Line {
        OfferComponent component;
        QString name;
    };
    void loadCategories();
    void applyNewProductDefault();
    bool validate(AppDatabase& db, ProductDraft& draft);
    // The editor acting for the signed-in user, and the product it edits (none: a new one).
    ProductEditor editor(AppDatabase& db) const { return ProductEditor(db, actingUser().id()); }
    std::optional<std::int64_t> editedId() const { return editing() ? std::optional<std::int64_t>(m_id) : std::nullopt; }

    QString m_businessType;
    qint64 m_id = 0;
    qint64 m_savedId = 0;
    std::optional<std::int64_t> m_stockAsShown;
    bool m_notFound = false;
    QString m_loadError;
    QString m_name, m_barcode, m_salePrice, m_costPrice, m_stockQty, m_minStockAlert, m_notes;
    int offeredIndexOf(qint64 id) const;
    qint64 m_categoryId = 0;
    QVariantList m_categoryOptions;
    bool m_isOffer = false;
    bool m_hasVariants = false;
    bool m_trackStock = true;
    bool m_defaultApplied = false;
    QString m_imagePath;
    std::vector<Line> m_lines;
    QString m_nameError, m_priceError, m_costError, m_quantityError, m_barcodeError;
};

}  // namespace ledgra
