#pragma once

#include "core/auth/idle_lock.h"

#include <QObject>
#include <QEvent>
#include <QPointer>

namespace ledgra {

// Installed on the application: every key, mouse, wheel or touch input to any
// window starts the idle time again. It only watches; events go on unchanged.
class IdleInputFilter : public QObject {
public:
    explicit IdleInputFilter(QObject* parent = nullptr) : QObject(parent) {}
    void setIdleLock(IdleLock* lock) { m_lock = lock; }
    static bool isUserInput(QEvent::Type type);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<IdleLock> m_lock;
};

}  // namespace ledgra
