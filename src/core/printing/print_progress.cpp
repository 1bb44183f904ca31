/*
 * Folds the progress of one or more background print futures into the counters and notice a screen
 * binds to. Each track call attaches a watcher whose lambdas add the changes in that future's
 * progress range and value to m_total and m_done. Its finished handler hands over the outcome and
 * may replace the setup notice. Counters reset only when tracking starts from idle, so overlapping
 * actions add up.
 */
#include "print_progress.h"

namespace ledgra {

PrintProgress::PrintProgress(QObject* parent) : QObject(parent) {}

void PrintProgress::track(const QFuture<PrintOutcome>& printing) {
    auto* watcher = new QFutureWatcher<PrintOutcome>(this);
    // The post-increment tests the old count, so only an action started while idle zeroes the
    // counters.
    if (m_running++ == 0) m_done = m_total = 0;
    connect(watcher, &QFutureWatcher<PrintOutcome>::progressRangeChanged, this,
            [this, last = 0](int, int maximum) mutable {
                // Each lambda keeps its own previous maximum and adds only the difference: a range
                // growing from 0 to 3 adds 3 to m_total.
                m_total += maximum - last;
                last = maximum;
                emit changed();
            });
    connect(watcher, &QFutureWatcher<PrintOutcome>::progressValueChanged, this, [this, last = 0](int value) mutable {
        m_done += value - last;
        last = value;
        emit changed();
    });
    connect(watcher, &QFutureWatcher<PrintOutcome>::finished, this, [this, watcher] {
        // A future that ended without a result becomes a failure outcome with a fixed message
        // instead of reading a missing result.
        const PrintOutcome outcome = watcher->future().isValid() && watcher->future().resultCount() > 0
                                         ? watcher->result()
                                         : PrintOutcome{false, QStringLiteral("توقفت الطباعة قبل أن تكتمل")};
        // deleteLater, because this runs inside the watcher's own signal.
        watcher->deleteLater();
        --m_running;
        emit changed();
        // An outcome with an empty or unchanged notice leaves the stored one in place until
        // dismissed.
        if (!outcome.notice.isEmpty() && outcome.notice != m_setupNotice) {
            m_setupNotice = outcome.notice;
            emit setupNoticeChanged();
        }
        emit finished(outcome);
    });
    watcher->setFuture(printing);
    emit changed();
}

void PrintProgress::dismissSetupNotice() {
    if (m_setupNotice.isEmpty()) return;
    m_setupNotice.clear();
    emit setupNoticeChanged();
}

QString PrintProgress::statusText() const {
    if (!busy()) return {};
    if (m_total <= 0) return QStringLiteral("جاري الطباعة…");
    // Shows the document under way as done + 1, capped at total: 1 of 3 done reads 2, and 3 of 3
    // stays 3.
    return QStringLiteral("جاري الطباعة… %1 من %2").arg(std::min(m_done + 1, m_total)).arg(m_total);
}

}  // namespace ledgra
