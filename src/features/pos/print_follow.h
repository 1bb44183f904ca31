#pragma once

#include "core/printing/print_progress.h"
#include "core/printing/sale_printer.h"

#include <QObject>
#include <functional>

namespace ledgra {

// Follows a print action started after a sale or a hold: the progress line
// shows it, and when it ends `onWarning` gets the cashier's warning made by
// `warningOf` (nothing when it printed). The watch ends with `owner`.
void followPrinting(QObject* owner, PrintProgress* progress, const QFuture<PrintOutcome>& printing,
                    std::function<QString(const PrintOutcome&)> warningOf,
                    std::function<void(const QString&)> onWarning);

}  // namespace ledgra
