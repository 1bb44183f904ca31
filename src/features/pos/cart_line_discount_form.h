#pragma once

#include "core/formatting/currency_utils.h"
#include "core/pos/cart_notifier.h"
#include "features/common/form_view_model.h"

#include <QPointer>

namespace ledgra {

// The line discount dialog: which line, percent or amount, and the text the
// field opens with — the line's discount as it was given (the percentage for
// a percentage discount), so applying it again changes nothing. The discount
// itself is applied by CartDiscountController.
class LineDiscountForm : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY changed)
    Q_PROPERTY(int index READ index NOTIFY changed)
    Q_PROPERTY(bool percentMode READ percentMode WRITE setPercentMode NOTIFY changed)
    Q_PROPERTY(QString fieldLabel READ fieldLabel NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY changed)
    Q_PROPERTY(QString suffix READ suffix NOTIFY changed)
    Q_PROPERTY(QString initialText READ initialText NOTIFY changed)
public:
    explicit LineDiscountForm(QObject* parent = nullptr) : FormViewModel(parent) {}

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    int index() const { return m_index; }
    bool percentMode() const { return m_percent; }
    void setPercentMode(bool percent);
    QString fieldLabel() const;
    QString currencySymbol() const { return m_symbol; }
    void setCurrencySymbol(const QString& symbol);
    QString suffix() const;
    QString initialText() const { return m_initialText; }

    // Reads the line at `index`; false when there is none.
    Q_INVOKABLE bool open(int index);

    // The percentage a line's discount was given as: the shortest one that
    // gives back exactly this discount on this gross ("10", "12.5").
    static QString percentText(std::int64_t discount, std::int64_t gross);

signals:
    void changed();

private:
    QPointer<CartNotifier> m_cart;
    int m_index = -1;
    bool m_percent = false;
    QString m_symbol = kDefaultCurrencySymbol;
    QString m_initialText;
};

}  // namespace ledgra
