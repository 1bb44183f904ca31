#pragma once

#include "features/common/form_view_model.h"

namespace ledgra {

// The business information form: identity, contact and tax numbers, the
// logo and the receipt texts. Read once when the screen opens; fields report
// their edits through the setters, which never notify, so typing is never
// overwritten. Saved as a whole in one transaction.
class BusinessInfoViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString businessName READ businessName WRITE setBusinessName NOTIFY loaded)
    Q_PROPERTY(QString branchName READ branchName WRITE setBranchName NOTIFY loaded)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY loaded)
    Q_PROPERTY(QString phone READ phone WRITE setPhone NOTIFY loaded)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY loaded)
    Q_PROPERTY(QString taxNumber READ taxNumber WRITE setTaxNumber NOTIFY loaded)
    Q_PROPERTY(QString commercialRegister READ commercialRegister WRITE setCommercialRegister NOTIFY loaded)
    Q_PROPERTY(QString headerText READ headerText WRITE setHeaderText NOTIFY loaded)
    Q_PROPERTY(QString paymentInfo READ paymentInfo WRITE setPaymentInfo NOTIFY loaded)
    Q_PROPERTY(QString footerText READ footerText WRITE setFooterText NOTIFY loaded)
    Q_PROPERTY(bool showLogoOnReceipt READ showLogoOnReceipt WRITE setShowLogoOnReceipt NOTIFY loaded)
    // The logo file's path ("" for none); saved with the form.
    Q_PROPERTY(QString logoPath READ logoPath WRITE setLogoPath NOTIFY logoChanged)
    Q_PROPERTY(bool hasLogo READ hasLogo NOTIFY logoChanged)
    Q_PROPERTY(QString logoUrl READ logoUrl NOTIFY logoChanged)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
public:
    explicit BusinessInfoViewModel(QObject* parent = nullptr) : FormViewModel(parent) {}

    QString businessName() const { return m_name; }
    void setBusinessName(const QString& v);
    QString branchName() const { return m_branch; }
    void setBranchName(const QString& v) { m_branch = v; }
    QString address() const { return m_address; }
    void setAddress(const QString& v) { m_address = v; }
    QString phone() const { return m_phone; }
    void setPhone(const QString& v) { m_phone = v; }
    QString email() const { return m_email; }
    void setEmail(const QString& v) { m_email = v; }
    QString taxNumber() const { return m_taxNumber; }
    void setTaxNumber(const QString& v) { m_taxNumber = v; }
    QString commercialRegister() const { return m_register; }
    void setCommercialRegister(const QString& v) { m_register = v; }
    QString headerText() const { return m_header; }
    void setHeaderText(const QString& v) { m_header = v; }
    QString paymentInfo() const { return m_payment; }
    void setPaymentInfo(const QString& v) { m_payment = v; }
    QString footerText() const { return m_footer; }
    void setFooterText(const QString& v) { m_footer = v; }
    bool showLogoOnReceipt() const { return m_showLogo; }
    void setShowLogoOnReceipt(bool v) { m_showLogo = v; }
    QString logoPath() const { return m_logo; }
    void setLogoPath(const QString& path);
    // A logo file that exists (a missing file shows the placeholder).
    bool hasLogo() const;
    QString logoUrl() const;
    QString nameError() const { return m_nameError; }

    // Reads the stored values once; later calls keep what was typed.
    Q_INVOKABLE void load();
    Q_INVOKABLE void clearLogo() { setLogoPath(QString()); }
    // Validates, then writes every key in one transaction; `finished` tells how it went.
    Q_INVOKABLE bool save();

signals:
    void loaded();
    void logoChanged();

private:
    bool m_loaded = false;
    QString m_name, m_branch, m_address, m_phone, m_email, m_taxNumber, m_register;
    QString m_header, m_payment, m_footer, m_logo;
    bool m_showLogo = true;
    QString m_nameError;
};

}  // namespace ledgra
