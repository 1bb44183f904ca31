#pragma once

class QCoreApplication;

namespace ledgra {

// SIGTERM, SIGINT and SIGHUP (a logout, Ctrl+C, a service stop) end the run
// through the event loop like closing the window does, so the database is
// closed cleanly instead of the process dying mid-way. Qt has no such hook.
void quitOnTerminationSignals(QCoreApplication& app);

}  // namespace ledgra
