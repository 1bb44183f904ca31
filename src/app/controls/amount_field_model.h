/*
 * Exposes a typed amount to QML as four writable inputs and four read-only results, which are
 * worked out again on each read by a fresh AmountEntry. One changed() signal notifies every
 * property, so any input change makes QML reread all the results.
 */
#pragma once

#include "core/formatting/amount_entry.h"

#include <QObject>
#include <QQmlEngine>

namespace ledgra {

// Backs the shared AmountField control: reads the typed text as the amount
// that will be stored and says so under the field, or why it is refused.
class AmountFieldModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(bool allowNegative READ allowNegative WRITE setAllowNegative NOTIFY changed)
    Q_PROPERTY(int decimalPlaces READ decimalPlaces WRITE setDecimalPlaces NOTIFY changed)
    Q_PROPERTY(QString currencySymbol READ currencySymbol WRITE setCurrencySymbol NOTIFY changed)
    Q_PROPERTY(qint64 cents READ cents NOTIFY changed)
    Q_PROPERTY(bool acceptable READ acceptable NOTIFY changed)
    Q_PROPERTY(QString previewText READ previewText NOTIFY changed)
    Q_PROPERTY(QString problemText READ problemText NOTIFY changed)
public:
    explicit AmountFieldModel(QObject* parent = nullptr) : QObject(parent) {}

    QString text() const { return m_text; }
    void setText(const QString& text);
    bool allowNegative() const { return m_allowNegative; }
    void setAllowNegative(bool allow);
    int decimalPlaces() const { return m_decimalPlaces; }
    void setDecimalPlaces(int places);
    QString currencySymbol() const { return m_symbol; }
    void setCurrencySymbol(const QString& symbol);

    // Nothing is cached: each getter builds the entry again from the text and the sign rule. The
    // results never lag behind the inputs, at the cost of one parse per property read.
    qint64 cents() const { return entry().cents(); }
    bool acceptable() const { return entry().acceptable(); }
    QString previewText() const { return entry().preview(m_decimalPlaces, m_symbol); }
    QString problemText() const { return entry().problem(); }

signals:
    void changed();

private:
    // allowNegative only chooses the sign rule handed to AmountEntry: any when true, notNegative
    // when false.
    AmountEntry entry() const {
        return AmountEntry(m_text, m_allowNegative ? AmountEntry::Sign::any : AmountEntry::Sign::notNegative);
    }

    QString m_text;
    bool m_allowNegative = true;
    // Only previewText uses the decimal places and the symbol; cents, acceptable and problemText
    // depend on the text and the sign rule alone.
    int m_decimalPlaces = 2;
    QString m_symbol = kDefaultCurrencySymbol;
};

}  // namespace ledgra
