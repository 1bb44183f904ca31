/*
 * Runs a product CSV import on a thread-pool worker and mirrors its progress in the screen's
 * properties. importFile checks the permission, claims the save through beginSave and takes the
 * database path on the UI thread. It then starts ProductCsvImport::importFile through
 * QtConcurrent::run with a fresh stop_source. Progress comes back queued to onProgress, and the
 * future watcher calls onFinished, which fills the counts and the log and ends the save. Each
 * FormViewModel stateChanged is echoed as changed, so all properties refresh together.
 */
#include "csv_import_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QPointer>
#include <QtConcurrent>

namespace ledgra {

Q_LOGGING_CATEGORY(lcCsvImportScreen, "tallyra.csv_import", QtInfoMsg)

QUrl CsvImportViewModel::startFolder() {
    return QUrl::fromLocalFile(AppEnvironment::fileChooserFolder());
}

CsvImportViewModel::CsvImportViewModel(QObject* parent) : FormViewModel(parent) {
    connect(this, &FormViewModel::stateChanged, this, &CsvImportViewModel::changed);
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, &CsvImportViewModel::onFinished);
}

CsvImportViewModel::~CsvImportViewModel() {
    // Leaving the screen never waits for the worker: it stops once the batch
    // under way is written (each batch is whole), and tells the product lists
    // itself.
    m_stop.request_stop();
}

QString CsvImportViewModel::progressText() const {
    if (!busy()) return {};
    if (cancelling()) return QStringLiteral("جارٍ الإلغاء…");
    // m_progress is a fraction, so 0.42 shows as 42 through qRound.
    return QStringLiteral("جارٍ الاستيراد… %1%").arg(qRound(m_progress * 100));
}

void CsvImportViewModel::cancel() {
    if (!busy() || cancelling()) return;
    m_stop.request_stop();
    emit changed();
}

bool CsvImportViewModel::importFile(const QUrl& file) {
    // A running import or an empty URL returns false before anything is reset, so the previous
    // run's counts stay on screen.
    if (busy() || file.isEmpty()) return false;
    const QString csvPath = file.isLocalFile() ? file.toLocalFile() : file.toString();
    m_now = {};
    m_progress = 0;
    m_log.setStringList({});

    // The refusal is counted as one error with one log line, so showResult turns true and the
    // screen shows it.
    if (!actingUser().may(Permission::importCatalog)) {
        const QString refusal = errorPrefix() + QStringLiteral("ليست لديك صلاحية استيراد المنتجات");
        m_now.errors = 1;
        m_log.setStringList({refusal});
        fail(refusal);
        return false;
    }
    const std::optional<std::int64_t> actingUserId = actingUser().id();
    AppDatabase* db = beginSave();
    if (!db) return false;
    QString databasePath;
    if (const auto failure = failureOf(
            [&] {
                db->connection();  // the schema is ready before the worker opens the file
                databasePath = db->path();
            },
            "preparing a CSV import")) {
        m_now.errors = 1;
        m_log.setStringList({*failure});
        fail(*failure);
        return false;
    }

    // Each import gets a fresh stop_source, because the previous one may already have been stopped
    // by a cancel.
    m_stop = std::stop_source();
    // The worker holds only a QPointer, so progress that arrives after the model is gone is
    // dropped on the UI thread instead of reaching a deleted object.
    QPointer<CsvImportViewModel> self(this);
    auto report = [self](const CsvImportProgress& p) {
        QMetaObject::invokeMethod(
            self, [self, p] { if (self) self->onProgress(p); }, Qt::QueuedConnection);
    };
    m_watcher.setFuture(QtConcurrent::run([databasePath, csvPath, actingUserId, report,
                                           stop = m_stop.get_token()]() -> Outcome {
        Outcome outcome;
        try {
            outcome.report = ProductCsvImport::importFile(databasePath, csvPath, actingUserId, report, stop);
        } catch (const std::exception& e) {
            qCWarning(lcCsvImportScreen) << "import of" << csvPath << "failed:" << e.what();
            outcome.fileError = userMessageOf(e);
        }
        // The rows came through another connection: the lists that show
        // products re-read, even when the screen was left meanwhile.
        if (QCoreApplication* app = QCoreApplication::instance(); app && outcome.report.imported > 0)
            QMetaObject::invokeMethod(
                app,
                [] {
                    if (AppDatabase* db = DatabaseProvider::current())
                        db->noteCommittedElsewhere({QStringLiteral("products")});
                },
                Qt::QueuedConnection);
        return outcome;
    }));
    return true;
}

void CsvImportViewModel::onProgress(const CsvImportProgress& p) {
    // Progress still queued when the save has already ended is ignored.
    if (!busy()) return;
    m_now = p;
    // A total of zero counts as complete; for example, done 30 of total 120 gives 0.25.
    m_progress = p.total > 0 ? double(p.done) / double(p.total) : 1.0;
    emit changed();
}

void CsvImportViewModel::onFinished() {
    const Outcome outcome = m_watcher.result();
    m_progress = 1.0;
    if (!outcome.fileError.isEmpty()) {
        // Nothing was written: one error, as the screen counts them.
        const QString message = QStringLiteral("خطأ في الملف: ") + outcome.fileError;
        m_now = {};
        m_now.errors = 1;
        m_log.setStringList({message});
        fail(message);
        return;
    }
    const CsvImportReport& r = outcome.report;
    m_now.imported = r.imported;
    m_now.errors = r.errors;
    m_now.skipped = r.skipped;
    m_log.setStringList(r.log);
    // The log's closing line becomes the finished message; an empty log gives an empty message.
    const QString message = r.log.isEmpty() ? QString() : r.log.last();
    // A cancelled run or any refused line ends in the warning tone, even though the rows already
    // imported stay written.
    if (r.errors > 0 || r.cancelled) succeedWithWarning(message);
    else succeed(message);
}

}  // namespace ledgra
