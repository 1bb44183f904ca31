#include "core/database/schema.h"
#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"
#include "core/platform/app_version.h"
#include "core/platform/log_file.h"
#include "core/platform/single_instance.h"
#include "core/printing/document_output.h"
#include "core/printing/printing_service.h"
#include "startup/app_bootstrap.h"
#include "startup/app_fonts.h"
#include "startup/idle_input_filter.h"
#include "startup/qt_translations.h"
#include "startup/quit_on_signal.h"
#include "startup/start_check.h"
#include "theme/app_theme.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>
#include <QPointer>
#include <QPrintDialog>
#include <QWindow>
#include <QPrinter>
#include <QQmlApplicationEngine>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTimer>
#include <memory>
#include <optional>
#include <QtQml/QQmlExtensionPlugin>

Q_IMPORT_QML_PLUGIN(TallyraPlugin)

namespace {

Q_LOGGING_CATEGORY(lcMain, "tallyra.startup", QtInfoMsg)

struct RunOptions {
    ledgra::SingleInstance* instance = nullptr;  // none when the data folder is unusable
    bool checkStart = false;
};

int run(QApplication& app, ledgra::IdleInputFilter& idleInput, const RunOptions& options);

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);  // widgets: the system print dialog needs them
    QApplication::setApplicationName(QStringLiteral("Tallyra"));
    QApplication::setApplicationDisplayName(QStringLiteral("تاليرا"));
    QApplication::setOrganizationName(QStringLiteral("Tallyra"));
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    ledgra::installQtArabicTranslations(app);
    ledgra::loadAppFonts();
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // Without a configured printer, documents go through the system print dialog.
    // The dialog only picks the printer; the document is spooled in the background.
    ledgra::SystemPrintOutput::setDialogPrinter([](const QString& jobName) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(jobName);
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle(jobName);
        // The till's window gets the keyboard back however the dialog ends,
        // so the next scan reaches the sales screen.
        const QPointer<QWindow> till = QGuiApplication::focusWindow();
        const int result = dialog.exec();
        if (till) till->requestActivate();
        if (result != QDialog::Accepted)
            throw ledgra::AppError(QStringLiteral("أُلغيت الطباعة ولم يُطبع «%1»").arg(jobName),
                                   QStringLiteral("print dialog cancelled"));
        if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
            return ledgra::SystemPrintOutput::DialogChoice{{}, printer.outputFileName()};
        if (printer.printerName().isEmpty())
            throw ledgra::AppError(QStringLiteral("لم تُختر طابعة ولم يُطبع «%1»").arg(jobName),
                                   QStringLiteral("print dialog accepted without a printer"));
        return ledgra::SystemPrintOutput::DialogChoice{printer.printerName(), {}};
    });

    // The data folder: the log a shop can send lives there, and one running
    // copy per folder. When it cannot be made, the start screen says so.
    RunOptions options;
    options.checkStart = app.arguments().contains(QStringLiteral("--check-start"));
    std::unique_ptr<ledgra::RotatingLogFile> logFile;
    std::unique_ptr<ledgra::SingleInstance> instance;
    std::optional<QString> dataDir;
    try {
        dataDir = ledgra::AppEnvironment::documentsDir();
    } catch (const ledgra::AppError&) {
        // The start screen reports it once the bootstrap tries the same folder.
    }
    if (dataDir) {
        logFile = std::make_unique<ledgra::RotatingLogFile>(ledgra::logFilePath(*dataDir));
        ledgra::installLogFile(logFile.get());
        qCInfo(lcMain).noquote() << "Tallyra" << ledgra::appVersion() << "starting; data folder" << *dataDir
                                 << "; schema version" << ledgra::db::kSchemaVersion;
        instance = std::make_unique<ledgra::SingleInstance>(*dataDir);
        if (!instance->claim()) {
            qCInfo(lcMain) << "already running on this data folder: its window was asked to come to the front";
            return 0;
        }
        options.instance = instance.get();
    }

    ledgra::quitOnTerminationSignals(app);
    // Any input to the window keeps the signed-in user from the automatic lock.
    ledgra::IdleInputFilter idleInput;
    app.installEventFilter(&idleInput);
    const int exitCode = run(app, idleInput, options);
    // The screens are gone; now the bootstrap and its database close cleanly.
    ledgra::AppBootstrap::shutdown();
    qCInfo(lcMain) << "stopped with exit code" << exitCode;
    ledgra::installLogFile(nullptr);
    return exitCode;
}

namespace {

// The engine, its screens and the event loop; returns the exit code.
int run(QApplication& app, ledgra::IdleInputFilter& idleInput, const RunOptions& options) {
    QQmlApplicationEngine engine;
    QObject::connect(
        &engine, &QQmlApplicationEngine::objectCreationFailed, &app, [] { QCoreApplication::exit(1); },
        Qt::QueuedConnection);
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.load(QUrl(QStringLiteral("qrc:/Tallyra/qml/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;

    // Prepare the database once the loading screen has been drawn.
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
    auto startOnce = [&idleInput] {
        static bool started = false;
        if (started) return;
        started = true;
        ledgra::AppBootstrap::instance()->start();
        if (auto* lock = ledgra::AppBootstrap::instance()->autoLock()) idleInput.setIdleLock(&lock->idle());
    };
    if (window) {
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app, [startOnce] { QTimer::singleShot(0, startOnce); },
            Qt::QueuedConnection);
    }
    QTimer::singleShot(500, startOnce);  // offscreen platforms may never swap a frame
    if (window && options.instance) {
        QObject::connect(options.instance, &ledgra::SingleInstance::showRequested, window, [window] {
            window->showNormal();
            window->raise();
            window->requestActivate();
        });
    }
    if (window && options.checkStart) ledgra::exitAfterFirstScreen(window, ledgra::AppBootstrap::instance());
    const int status = app.exec();
    ledgra::PrintingService::waitForBackgroundPrinting();  // a receipt still spooling is not cut off
    return status;
}

}  // namespace
