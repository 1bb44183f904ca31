#pragma once

#include "core/printing/sale_printer.h"

namespace ledgra::test {

// A till without a printer: every job "prints" at once, successfully.
struct NoPrinter : SalePrinter {
    QFuture<PrintOutcome> printSaleDocuments(AppDatabase&, const SalePrintJob&) override {
        return QtFuture::makeReadyFuture(PrintOutcome{});
    }
};

}  // namespace ledgra::test
