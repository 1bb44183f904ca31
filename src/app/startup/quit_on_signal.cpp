/*
 * Turns termination signals into an ordinary event-loop quit. A signal handler writes the signal
 * number as one byte into one end of a local socket pair. A socket notifier on the other end reads
 * it on the main thread and calls quit(). Setup happens once per process, and a later call returns
 * early.
 */
#include "quit_on_signal.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QSocketNotifier>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>
#endif

Q_LOGGING_CATEGORY(lcSignals, "tallyra.startup", QtInfoMsg)

namespace ledgra {

#ifdef Q_OS_UNIX
namespace {
int g_pipe[2] = {-1, -1};

// Async-signal-safe: only writes one byte; the event loop does the rest.
void onSignal(int signalNumber) {
    const char byte = static_cast<char>(signalNumber);
    [[maybe_unused]] const auto written = ::write(g_pipe[0], &byte, 1);
}
}  // namespace

void quitOnTerminationSignals(QCoreApplication& app) {
    if (g_pipe[0] >= 0) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        qCWarning(lcSignals) << "no socket pair for termination signals; they will end the run abruptly";
        return;
    }
    // The handler writes to g_pipe[0] and this end, g_pipe[1], is watched; the notifier is
    // parented to the app.
    auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [&app] {
        char byte = 0;
        if (::read(g_pipe[1], &byte, 1) == 1) qCInfo(lcSignals) << "signal" << int(byte) << "received: quitting";
        app.quit();
    });
    struct sigaction action {};
    action.sa_handler = &onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes system calls interrupted by these signals instead of letting them fail
    // with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}
#else
// Elsewhere the session's end reaches Qt as a close of the window.
void quitOnTerminationSignals(QCoreApplication&) {}
#endif

}  // namespace ledgra
