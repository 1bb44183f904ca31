#pragma once

// Core classes reached from QML: registered here so QML knows their enums,
// while core itself stays free of Qt Quick.
#include "core/auth/auth_notifier.h"
#include "core/navigation/app_router.h"
#include "core/pos/cart_notifier.h"
#include "core/printing/print_progress.h"

#include <QQmlEngine>

namespace ledgra {

struct AppRouterForeign {
    Q_GADGET
    QML_FOREIGN(ledgra::AppRouter)
    QML_NAMED_ELEMENT(AppRouter)
    QML_UNCREATABLE("The router is created by the bootstrap")
};

struct AuthNotifierForeign {
    Q_GADGET
    QML_FOREIGN(ledgra::AuthNotifier)
    QML_NAMED_ELEMENT(AuthNotifier)
    QML_UNCREATABLE("The sign-in state is created by the bootstrap")
};

struct CartNotifierForeign {
    Q_GADGET
    QML_FOREIGN(ledgra::CartNotifier)
    QML_NAMED_ELEMENT(CartNotifier)
    QML_UNCREATABLE("The cart is created by the bootstrap")
};

struct PrintProgressForeign {
    Q_GADGET
    QML_FOREIGN(ledgra::PrintProgress)
    QML_NAMED_ELEMENT(PrintProgress)
    QML_UNCREATABLE("Print progress is created by the bootstrap")
};

}  // namespace ledgra
