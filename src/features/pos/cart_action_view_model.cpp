/*
 * Implements the shared base of the posting cart actions. The setters for the cart, print
 * progress, printing handle and business type each emit changed only on a real change. Protected
 * helpers give subclasses the printing service, a sale context and a printer check.
 */
#include "cart_action_view_model.h"

#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCartAction, "tallyra.cart", QtInfoMsg)

namespace ledgra {

CartActionViewModel::CartActionViewModel(QObject* parent) : FormViewModel(parent) {
    connect(this, &FormViewModel::stateChanged, this, &CartActionViewModel::changed);
}

void CartActionViewModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    // Dropping the old cart's connection first stops a replaced cart from still firing changed
    // here.
    disconnect(m_cartWatch);
    m_cart = cart;
    // What the action shows follows the live cart.
    if (cart) m_cartWatch = connect(cart, &CartNotifier::stateChanged, this, &CartActionViewModel::changed);
    emit changed();
}

void CartActionViewModel::setPrintProgress(PrintProgress* progress) {
    if (m_progress == progress) return;
    m_progress = progress;
    emit changed();
}

void CartActionViewModel::setPrintingService(PrintingServiceHandle* printing) {
    if (m_printingService == printing) return;
    m_printingService = printing;
    emit changed();
}

void CartActionViewModel::setBusinessType(const QString& name) {
    // An unknown or empty name, such as a misspelled stored type, falls back to retail.
    setBusinessType(parseBusinessType(name).value_or(BusinessType::retail));
}

void CartActionViewModel::setBusinessType(BusinessType type) {
    if (m_businessType == type) return;
    m_businessType = type;
    emit changed();
}

PrintingService* CartActionViewModel::givenPrintingService() const {
    // Null when no handle was set or it has been destroyed, because the QPointer then reads null.
    return m_printingService ? &m_printingService->service() : nullptr;
}

SaleContext CartActionViewModel::saleContext() const {
    SaleContext context;
    if (const AuthNotifier* user = auth()) {
        context.userId = user->userId();
        if (!user->userName().isEmpty()) context.userName = user->userName();
    }
    context.businessType = m_businessType;
    context.now = AppEnvironment::now();
    return context;
}

bool CartActionViewModel::requirePrinter(bool given, const char* action) {
    if (given) return true;
    // Logs the refusal under the cart category, then returns fail's result with the form's error
    // prefix in front of the message.
    qCWarning(lcCartAction) << action << "refused: no printing service was given";
    return fail(errorPrefix() + QStringLiteral("خدمة الطباعة غير متاحة"));
}

}  // namespace ledgra
