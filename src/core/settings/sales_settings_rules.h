#pragma once

#include <QString>

namespace ledgra::sales_settings_rules {

// Why the sales settings form cannot be saved as typed, in Arabic naming the
// field; empty when it can. Each figure is read as every form reads one: a tax
// rate and a cashier's discount limit are percentages from 0 to 100, the
// decimal places a whole number from 0 to 3.
QString problem(const QString& taxRate, bool taxEnabled, const QString& maxCashierDiscount,
                const QString& decimalPlaces);

}  // namespace ledgra::sales_settings_rules
