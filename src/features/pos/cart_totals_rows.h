#pragma once

#include "core/pos/pos_sale_service.h"

#include <QString>

namespace ledgra {

// The tax row shared by the cart panel and the checkout: shown when tax is on
// and the computed tax is above 0, labelled by whether prices include it.
struct CartTaxRow {
    bool visible = false;
    QString label;

    static CartTaxRow of(const PosSaleSettings& settings, const PosSaleTotals& totals) {
        if (!settings.taxEnabled || totals.tax <= 0) return {};
        return {true, settings.taxIncludedInPrice ? QStringLiteral("الضريبة المتضمنة") : QStringLiteral("الضريبة")};
    }
};

}  // namespace ledgra
