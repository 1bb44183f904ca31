#pragma once

#include "core/catalog/variant_editing.h"
#include "features/common/form_view_model.h"

namespace ledgra {

// The add/edit variant dialog of one product. `open(variantId)` fills the
// fields once (0: a new variant); the fields report edits through their
// setters, which never refill what is being typed.
class VariantFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qint64 productId READ productId WRITE setProductId NOTIFY loaded)
    Q_PROPERTY(qint64 variantId READ variantId NOTIFY loaded)
    Q_PROPERTY(QString color READ color WRITE setColor NOTIFY loaded)
    Q_PROPERTY(QString size READ size WRITE setSize NOTIFY loaded)
    Q_PROPERTY(QString unitLabel READ unitLabel WRITE setUnitLabel NOTIFY loaded)
    Q_PROPERTY(QString sku READ sku WRITE setSku NOTIFY loaded)
    Q_PROPERTY(QString price READ price WRITE setPrice NOTIFY loaded)
    Q_PROPERTY(QString quantity READ quantity WRITE setQuantity NOTIFY loaded)
    Q_PROPERTY(QString multiplier READ multiplier WRITE setMultiplier NOTIFY loaded)
    Q_PROPERTY(bool deduct READ deduct WRITE setDeduct NOTIFY deductChanged)
    Q_PROPERTY(QString pricePreview READ pricePreview NOTIFY stateChanged)
    Q_PROPERTY(QString colorError READ colorError NOTIFY stateChanged)
    Q_PROPERTY(QString sizeError READ sizeError NOTIFY stateChanged)
    Q_PROPERTY(QString unitLabelError READ unitLabelError NOTIFY stateChanged)
    Q_PROPERTY(QString skuError READ skuError NOTIFY stateChanged)
    Q_PROPERTY(QString priceError READ priceError NOTIFY stateChanged)
    Q_PROPERTY(QString quantityError READ quantityError NOTIFY stateChanged)
    Q_PROPERTY(QString multiplierError READ multiplierError NOTIFY stateChanged)
public:
    explicit VariantFormViewModel(QObject* parent = nullptr);

    qint64 productId() const { return m_productId; }
    void setProductId(qint64 id);
    qint64 variantId() const { return m_variantId; }
    QString color() const { return m_draft.color; }
    void setColor(const QString& text) { edit(m_draft.color, text); }
    QString size() const { return m_draft.size; }
    void setSize(const QString& text) { edit(m_draft.size, text); }
    QString unitLabel() const { return m_draft.unitLabel; }
    void setUnitLabel(const QString& text) { edit(m_draft.unitLabel, text); }
    QString sku() const { return m_draft.sku; }
    void setSku(const QString& text) { edit(m_draft.sku, text); }
    QString price() const { return m_draft.price; }
    void setPrice(const QString& text) { edit(m_draft.price, text); }
    QString quantity() const { return m_draft.quantity; }
    void setQuantity(const QString& text) { m_draft.quantity = text; }
    QString multiplier() const { return m_draft.multiplier; }
    void setMultiplier(const QString& text) { m_draft.multiplier = text; }
    bool deduct() const { return m_draft.deductFromProductStock; }
    void setDeduct(bool on);
    // What the price field will store: the product's price when blank.
    QString pricePreview() const;
    QString colorError() const { return m_problems.color; }
    QString sizeError() const { return m_problems.size; }
    QString unitLabelError() const { return m_problems.unitLabel; }
    QString skuError() const { return m_problems.sku; }
    QString priceError() const { return m_problems.price; }
    QString quantityError() const { return m_problems.quantity; }
    QString multiplierError() const { return m_problems.multiplier; }

    // Fills the fields from the variant (0: empty fields for a new one).
    Q_INVOKABLE void open(qint64 variantId);
    // Checks every field, then saves in one transaction; `finished` tells how it went.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void deductChanged();

private:
    // A problem shown under a field is checked again as the field changes.
    void edit(QString& field, const QString& text);

    qint64 m_productId = 0;
    qint64 m_variantId = 0;
    std::int64_t m_productPrice = 0;
    VariantDraft m_draft = VariantEditor::draftOf(std::nullopt);
    VariantDraftProblems m_problems;
};

}  // namespace ledgra
