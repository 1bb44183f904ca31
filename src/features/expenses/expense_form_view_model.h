#pragma once

#include "features/common/form_view_model.h"

namespace ledgra {

// The "add expense" dialog: category, amount and description, recorded under
// the signed-in user (0 when nobody is signed in).
class ExpenseFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString categoryError READ categoryError NOTIFY stateChanged)
    Q_PROPERTY(QString amountError READ amountError NOTIFY stateChanged)
public:
    explicit ExpenseFormViewModel(QObject* parent = nullptr) : FormViewModel(parent) {}

    QString categoryError() const { return m_categoryError; }
    QString amountError() const { return m_amountError; }

    // Clears the messages of an earlier attempt (the dialog opens again).
    Q_INVOKABLE void reset();
    // Records the expense; true when stored (the dialog closes), otherwise the
    // reasons are shown and nothing is stored.
    Q_INVOKABLE bool save(const QString& category, const QString& amountText, const QString& description);

private:
    QString m_categoryError, m_amountError;
};

}  // namespace ledgra
