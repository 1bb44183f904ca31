/*
 * Setters for the amount field's four inputs. Each returns early on an unchanged value, so the
 * single changed() signal fires only on a real change, and QML then rereads every derived
 * property.
 */
#include "amount_field_model.h"

namespace ledgra {

void AmountFieldModel::setText(const QString& text) {
    if (m_text == text) return;
    m_text = text;
    emit changed();
}

void AmountFieldModel::setAllowNegative(bool allow) {
    if (m_allowNegative == allow) return;
    m_allowNegative = allow;
    emit changed();
}

void AmountFieldModel::setDecimalPlaces(int places) {
    if (m_decimalPlaces == places) return;
    m_decimalPlaces = places;
    emit changed();
}

void AmountFieldModel::setCurrencySymbol(const QString& symbol) {
    if (m_symbol == symbol) return;
    m_symbol = symbol;
    emit changed();
}

}  // namespace ledgra
