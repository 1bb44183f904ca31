#pragma once

#include "core/coupons/coupon.h"
#include "core/coupons/coupon_code.h"
#include "features/common/list_view_model.h"

#include <QVariantList>

namespace ledgra {

// The coupon list of the coupon settings screen. Every change (a new
// coupon, a switch, a delete) writes the whole list at once; a failed write
// leaves the list as it was. `finished` tells how each change went.
class CouponSettingsViewModel : public ListViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool hasCustomers READ hasCustomers NOTIFY draftChanged)
    Q_PROPERTY(QString draftCode READ draftCode NOTIFY draftChanged)
public:
    enum Role { CodeRole = Qt::UserRole + 1, InitialsRole, DescriptionRole, ActiveRole };

    explicit CouponSettingsViewModel(QObject* parent = nullptr) : ListViewModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_coupons.size()); }
    const std::vector<Coupon>& coupons() const { return m_coupons; }
    bool hasCustomers() const { return m_customerCount > 0; }
    QString draftCode() const { return m_draftCode; }
    void setDigitSource(DigitSource digits) { m_digits = std::move(digits); }

    // Reads the stored list once (a failure: `finished` false).
    Q_INVOKABLE void load();
    Q_INVOKABLE bool setActive(int row, bool active);
    Q_INVOKABLE bool remove(int row);
    // Prepares a new coupon: a free code whose length suits the number of
    // customers. False (`finished` with the reason) when none could be made.
    Q_INVOKABLE bool prepareNew();
    // Registered customers whose name or phone holds the text, at most 20:
    // each {label, name, phone}.
    Q_INVOKABLE QVariantList customerChoices(const QString& text) const;
    // The dialog's save: a code of 4 to 8 ASCII digits and a value above 0,
    // else nothing happens. The coupon is added active and the list written.
    Q_INVOKABLE bool addCoupon(const QString& code, const QString& valueText, bool isPercent, const QString& phone,
                               const QString& name);
    // The dialog's checks alone.
    Q_INVOKABLE static bool acceptsCode(const QString& code) { return isValidCouponCode(code); }

signals:
    void countChanged();
    void draftChanged();

private:
    // Writes `next` as the whole list and shows it; `finished` tells how it went.
    bool write(std::vector<Coupon> next, const QString& doneMessage, const char* logContext);
    void show(std::vector<Coupon> coupons);

    bool m_loaded = false;
    std::vector<Coupon> m_coupons;
    QString m_currency = kDefaultCurrencySymbol;
    std::int64_t m_customerCount = 0;
    QString m_draftCode;
    DigitSource m_digits = secureDigits();
};

}  // namespace ledgra
