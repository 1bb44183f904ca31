#pragma once

#include "features/common/form_view_model.h"

namespace ledgra {

// The security settings form: PIN length, automatic lock minutes and whether
// a discount above the cashier's limit needs a manager. Saved as a whole.
class SecuritySettingsViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pinLengthText READ pinLengthText WRITE setPinLengthText NOTIFY loaded)
    Q_PROPERTY(QString autoLockText READ autoLockText WRITE setAutoLockText NOTIFY loaded)
    Q_PROPERTY(bool requireManager READ requireManager WRITE setRequireManager NOTIFY loaded)
    Q_PROPERTY(QString pinLengthHelp READ pinLengthHelp NOTIFY loaded)
    Q_PROPERTY(QString autoLockHelp READ autoLockHelp CONSTANT)
    Q_PROPERTY(QString pinLengthError READ pinLengthError NOTIFY stateChanged)
    Q_PROPERTY(QString autoLockError READ autoLockError NOTIFY stateChanged)
public:
    explicit SecuritySettingsViewModel(QObject* parent = nullptr);

    QString pinLengthText() const { return m_pinLengthText; }
    void setPinLengthText(const QString& text) { m_pinLengthText = text; }
    QString autoLockText() const { return m_autoLockText; }
    void setAutoLockText(const QString& text) { m_autoLockText = text; }
    bool requireManager() const { return m_requireManager; }
    void setRequireManager(bool on) { m_requireManager = on; }
    QString pinLengthHelp() const;
    QString autoLockHelp() const;
    QString pinLengthError() const { return m_pinLengthError; }
    QString autoLockError() const { return m_autoLockError; }

    // Reads the stored values into the fields.
    Q_INVOKABLE void load();
    // Checks the fields and writes the three keys in one transaction;
    // `finished` tells how it went.
    Q_INVOKABLE bool save();

signals:
    void loaded();

private:
    QString m_pinLengthText;
    QString m_autoLockText;
    bool m_requireManager = false;
    int m_storedPinLength = 4;
    QString m_pinLengthError;
    QString m_autoLockError;
};

}  // namespace ledgra
