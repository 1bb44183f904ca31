#pragma once

#include "core/csv_import/product_csv_import.h"
#include "features/common/form_view_model.h"

#include <QFutureWatcher>
#include <QStringListModel>
#include <QUrl>
#include <stop_token>

namespace ledgra {

// The product import screen. The file is read and imported on a worker with
// a database connection of its own; the counts follow it while it runs, and
// the log (one line per refused or skipped line, then the closing line)
// arrives at the end. It can be cancelled; leaving the screen cancels it
// without waiting for the worker. The import ends with `finished`; its tone
// (outcomeKind) is a warning when lines were refused or it was cancelled.
class CsvImportViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    // An import runs (the form's save).
    Q_PROPERTY(bool busy READ saving NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(bool cancelling READ cancelling NOTIFY changed)
    Q_PROPERTY(int importedCount READ importedCount NOTIFY changed)
    Q_PROPERTY(int errorCount READ errorCount NOTIFY changed)
    Q_PROPERTY(int skippedCount READ skippedCount NOTIFY changed)
    Q_PROPERTY(bool showResult READ showResult NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(QStringListModel* log READ log CONSTANT)
    Q_PROPERTY(int logCount READ logCount NOTIFY changed)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
public:
    explicit CsvImportViewModel(QObject* parent = nullptr);
    ~CsvImportViewModel() override;

    bool busy() const { return saving(); }
    double progress() const { return m_progress; }
    bool cancelling() const { return busy() && m_stop.stop_requested(); }
    int importedCount() const { return m_now.imported; }
    int errorCount() const { return m_now.errors; }
    int skippedCount() const { return m_now.skipped; }
    bool showResult() const { return m_now.imported > 0 || m_now.errors > 0 || m_now.skipped > 0; }
    QString progressText() const;
    QStringListModel* log() { return &m_log; }
    int logCount() const { return m_log.rowCount(); }
    // Where the file chooser opens: the documents folder, where exports land.
    static QUrl startFolder();

    // Starts importing the chosen file (an empty URL: nothing chosen, nothing
    // changes). Returns false when nothing was started.
    Q_INVOKABLE bool importFile(const QUrl& file);
    // Stops the running import once its batch under way is written; what
    // was imported stays, and the log says how to finish it.
    Q_INVOKABLE void cancel();

signals:
    void changed();

private:
    struct Outcome {
        CsvImportReport report;
        QString fileError;  // Arabic; set when the file was refused or the transaction failed
    };
    void onProgress(const CsvImportProgress& p);
    void onFinished();

    double m_progress = 0;
    CsvImportProgress m_now;
    QStringListModel m_log;
    std::stop_source m_stop;
    QFutureWatcher<Outcome> m_watcher;
};

}  // namespace ledgra
