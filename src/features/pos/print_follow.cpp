/*
 * Watches a print future and turns its end into at most one cashier warning. The progress line
 * tracks the same future, and a watcher owned by `owner` waits for it to finish. The outcome then
 * goes through `warningOf`, and `onWarning` runs only when that returns text.
 */
#include "print_follow.h"

#include <QFutureWatcher>

namespace ledgra {

void followPrinting(QObject* owner, PrintProgress* progress, const QFuture<PrintOutcome>& printing,
                    std::function<QString(const PrintOutcome&)> warningOf,
                    std::function<void(const QString&)> onWarning) {
    if (progress) progress->track(printing);
    auto* watcher = new QFutureWatcher<PrintOutcome>(owner);
    // The connection's context is `owner`, and the watcher is its child, so if `owner` is
    // destroyed first the watch and its callbacks go with it.
    QObject::connect(watcher, &QFutureWatcher<PrintOutcome>::finished, owner,
                     [watcher, warningOf = std::move(warningOf), onWarning = std::move(onWarning)] {
                         const QFuture<PrintOutcome> done = watcher->future();
                         // The future was copied out first; deleteLater lets the lambda finish
                         // while the watcher is still alive.
                         watcher->deleteLater();
                         // A future that ends without a result counts as a failed print with a
                         // fixed message, so `warningOf` still decides what the cashier sees.
                         const PrintOutcome outcome = done.resultCount() > 0
                                                          ? done.result()
                                                          : PrintOutcome{false, QStringLiteral("توقفت الطباعة قبل أن تكتمل")};
                         const QString warning = warningOf(outcome);
                         if (!warning.isEmpty()) onWarning(warning);
                     });
    watcher->setFuture(printing);
}

}  // namespace ledgra
