#include "cart_hold_view_model.h"

#include "cart_action_context.h"
#include "core/database/database_provider.h"
#include "core/pos/hold_invoice.h"
#include "print_follow.h"
#include "startup/app_bootstrap.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCartHold, "tallyra.hold", QtInfoMsg)

namespace ledgra {

void CartHoldViewModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    emit changed();
}

void CartHoldViewModel::setAuth(AuthNotifier* auth) {
    if (m_auth == auth) return;
    m_auth = auth;
    emit changed();
}

void CartHoldViewModel::setPrintProgress(PrintProgress* progress) {
    if (m_progress == progress) return;
    m_progress = progress;
    emit changed();
}

void CartHoldViewModel::hold() {
    AppDatabase* db = DatabaseProvider::current();
    if (m_holding || !db || !m_cart || m_cart->state().isEmpty()) return;
    KitchenPrinter& printer = m_printer ? *m_printer : AppBootstrap::instance()->printing();

    m_holding = true;
    emit changed();
    const HoldOutcome outcome = holdCart(*db, *m_cart, cartActionContext(m_auth, m_businessType), printer);
    m_holding = false;
    emit changed();

    if (outcome.kind == HoldOutcome::Kind::error) {
        emit failed(outcome.message);
        return;
    }
    emit succeeded(outcome.message);
    if (!outcome.printWarning.isEmpty()) {
        emit printWarning(outcome.printWarning);
    } else if (!outcome.printing.isFinished()) {
        const QString number = outcome.held->invoiceNumber;
        followPrinting(this, m_progress, outcome.printing, kitchenPrintWarning, [this, number](const QString& warning) {
            qCWarning(lcCartHold) << "held" << number << "but the kitchen tickets failed";
            emit printWarning(warning);
        });
    }
}

}  // namespace ledgra
