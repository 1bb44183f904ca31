#pragma once

#include "sale_printer.h"

#include <QFutureWatcher>
#include <QObject>

namespace ledgra {

// What a screen shows while documents spool in the background: whether
// printing is under way, how far it is, and its outcome when it ends. Lives
// on the UI thread; the outcome arrives there.
class PrintProgress : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(int done READ done NOTIFY changed)
    Q_PROPERTY(int total READ total NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    // What the printing settings left out at the last print action that had
    // something to say ("لم يتم اختيار طابعة للفواتير …"); stays until dismissed.
    Q_PROPERTY(QString setupNotice READ setupNotice NOTIFY setupNoticeChanged)

public:
    explicit PrintProgress(QObject* parent = nullptr);

    // Follows one print action; one still under way is followed to its end too.
    void track(const QFuture<PrintOutcome>& printing);

    bool busy() const { return m_running > 0; }
    int done() const { return m_done; }
    int total() const { return m_total; }
    // "جاري الطباعة… 1 من 3"; empty when idle.
    QString statusText() const;
    QString setupNotice() const { return m_setupNotice; }
    Q_INVOKABLE void dismissSetupNotice();

signals:
    void changed();
    // One print action ended; `outcome` says what did not print.
    void finished(const ledgra::PrintOutcome& outcome);
    void setupNoticeChanged();

private:
    int m_running = 0;
    int m_done = 0;
    int m_total = 0;
    QString m_setupNotice;
};

}  // namespace ledgra
