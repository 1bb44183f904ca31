#pragma once

#include <QObject>
#include <QQmlEngine>
#include <functional>

namespace ledgra {

class PrintingService;

// What view models take from the application, handed to them from QML
// (`printingService: Bootstrap.printingService`), so that no feature reaches
// for the application's singleton. Tests give the view models their own.

// The run's printing service (receipts, kitchen tickets, reprints).
class PrintingServiceHandle : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit PrintingServiceHandle(PrintingService& service, QObject* parent = nullptr)
        : QObject(parent), m_service(service) {}
    PrintingService& service() const { return m_service; }

private:
    PrintingService& m_service;
};

// Starts the application over on the data a restore put in place; throws when
// the restored data cannot be made ready.
class RestartHook : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit RestartHook(std::function<void()> restart, QObject* parent = nullptr)
        : QObject(parent), m_restart(std::move(restart)) {}
    void restart() const { m_restart(); }

private:
    std::function<void()> m_restart;
};

}  // namespace ledgra
