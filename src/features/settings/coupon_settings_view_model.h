#pragma once

#include "core/auth/auth_notifier.h"

#include "core/coupons/coupon.h"
#include "core/coupons/coupon_code.h"
#include "core/database/app_database.h"

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QVariantList>
#include <functional>

namespace ledgra {

// The coupon list of the coupon settings screen. Every change (a new
// coupon, a switch, a delete) writes the whole list at once; a failed write
// leaves the list as it was.
class CouponSettingsViewModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // Who saves: the core checks their stored role and names them in the audit log.
    Q_PROPERTY(ledgra::AuthNotifier* auth READ auth WRITE setAuth NOTIFY authChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool hasCustomers READ hasCustomers NOTIFY draftChanged)
    Q_PROPERTY(QString draftCode READ draftCode NOTIFY draftChanged)
public:
    AuthNotifier* auth() const { return m_auth; }
    void setAuth(AuthNotifier* auth) {
        if (m_auth == auth) return;
        m_auth = auth;
        emit authChanged();
    }
    enum Role { CodeRole = Qt::UserRole + 1, InitialsRole, DescriptionRole, ActiveRole };

    explicit CouponSettingsViewModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(m_coupons.size()); }
    const std::vector<Coupon>& coupons() const { return m_coupons; }
    bool hasCustomers() const { return m_customerCount > 0; }
    QString draftCode() const { return m_draftCode; }
    void setDigitSource(DigitSource digits) { m_digits = std::move(digits); }

    // Reads the stored list once.
    Q_INVOKABLE void load();
    Q_INVOKABLE bool setActive(int row, bool active);
    Q_INVOKABLE bool remove(int row);
    // Prepares a new coupon: a free code whose length suits the number of
    // customers. False (with a message) when none could be made.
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
    void authChanged();
    void countChanged();
    void draftChanged();
    void message(const QString& text, const QString& kind);

private:
    AuthNotifier* m_auth = nullptr;
    std::optional<std::int64_t> actingUser() const { return m_auth ? m_auth->userId() : std::nullopt; }
    // Runs one write that returns the list as stored, and shows that list.
    bool store(const std::function<std::vector<Coupon>(AppDatabase&)>& write, const QString& failurePrefix,
               const char* logContext);
    bool write(std::vector<Coupon> next, const char* logContext);

    bool m_loaded = false;
    std::vector<Coupon> m_coupons;
    QString m_currency = kDefaultCurrencySymbol;
    std::int64_t m_customerCount = 0;
    QString m_draftCode;
    DigitSource m_digits = secureDigits();
};

}  // namespace ledgra
