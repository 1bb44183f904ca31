/*
 * Applies line and cart discounts after reading the sale settings, and holds back a discount that
 * needs a manager until a PIN check approves it. `run` is the common path: it reads the settings
 * and asks the request closure what the discount would be. It then either stores the apply/request
 * pair in m_pending and asks for approval, or applies the discount at once. `approve` starts an
 * asynchronous PIN check. Its callback reaches finishApproval only while the controller exists,
 * and applies only if the same pending pair is still held.
 */
#include "cart_discount_controller.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/formatting/currency_utils.h"
#include "core/pos/pos_sale_service.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDiscount, "tallyra.discount", QtInfoMsg)

namespace ledgra {

namespace {
const QString kApplied = QStringLiteral("تم تطبيق الخصم");
}

CartDiscountController::CartDiscountController(QObject* parent) : FormViewModel(parent) {
    // Another user's discount is not this one's to approve.
    connect(this, &FormViewModel::authChanged, this, &CartDiscountController::cancelApproval);
}

void CartDiscountController::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    // A pending approval concerned the old cart's lines, so it is dropped before the new cart is
    // announced.
    cancelApproval();
    emit cartChanged();
}

double CartDiscountController::parseValue(const QString& text) {
    // The amount reader already takes "," and Arabic-Indic digits and refuses
    // non-finite or huge values; hundredths are as fine as a discount gets.
    return static_cast<double>(CurrencyUtils::parseAmount(text)) / 100.0;
}

DiscountActor CartDiscountController::actor() const {
    // The acting user's role with no approval; finishApproval adds the approval to its own copy.
    return DiscountActor{actingUser().role(), std::nullopt};
}

bool CartDiscountController::run(const Apply& apply, const Request& request) {
    if (!m_cart) return false;
    std::optional<PosSaleSettings> settings;
    const auto failure = failureOnDatabase([&](AppDatabase& db) { settings = PosSaleService::loadSettings(db); },
                                           "reading the discount settings");
    // A settings read error counts as not applied, with its message shown through fail.
    if (failure) return fail(*failure);
    const DiscountActor who = actor();
    // A request closure that yields nothing skips the authority check entirely, which removeLine
    // relies on.
    if (const auto asked = request()) {
        const auto check = DiscountAuthority::check(who, *asked, *settings);
        if (check.decision == DiscountAuthority::Decision::needsApproval) {
            // Shared so that the PIN callback can compare it by pointer with m_pending; a newer
            // request replaces it and leaves an older check unmatched.
            m_pending = std::make_shared<std::pair<Apply, Request>>(apply, request);
            m_reason = check.message;
            m_approvalError.clear();
            emit approvalChanged();
            emit approvalRequested();
            return false;
        }
    }
    // A refusal names its reason alone (above the limit): it is what was typed.
    const auto refused = failureOf([&] { apply(who, *settings); }, QString(), "applying a discount");
    // The previous error is cleared only on success, before endSave reports kApplied.
    if (!refused) setErrorText({});
    return endSave(refused, kApplied);
}

bool CartDiscountController::applyLine(int index, bool percent, const QString& text) {
    const double value = parseValue(text);
    // The closures capture the index and value rather than the line, so an approved discount is
    // applied to whatever line holds that index then.
    return run([this, index, percent, value](const DiscountActor& who,
                                             const PosSaleSettings& s) { m_cart->setItemDiscount(index, percent, value, who, s); },
               [this, index, percent, value] { return m_cart->itemDiscountRequest(index, percent, value); });
}

bool CartDiscountController::applyCart(bool percent, const QString& text) {
    const double value = parseValue(text);
    return run([this, percent, value](const DiscountActor& who,
                                      const PosSaleSettings& s) { m_cart->setCartDiscount(percent, value, who, s); },
               [this, percent, value] { return std::optional(m_cart->cartDiscountRequest(percent, value)); });
}

void CartDiscountController::removeLine(int index) {
    // Taking a discount away never needs anyone's consent.
    run([this, index](const DiscountActor& who, const PosSaleSettings& s) { m_cart->setItemDiscount(index, false, 0, who, s); },
        [] { return std::optional<DiscountRequest>(); });
}

bool CartDiscountController::approve(const QString& pin) {
    // m_checking keeps a second PIN check from starting while one is running.
    if (!m_pending || !m_cart || !auth() || m_checking) return false;
    const auto pending = m_pending;
    // Asking the cart again makes the PIN approve what is asked now, not the amount from when the
    // discount was held.
    const auto request = pending->second();
    if (!request) {  // the line is gone
        cancelApproval();
        return false;
    }
    // During a lockout no check starts; the message is shown and the discount stays pending.
    if (auth()->lockoutRemainingMs() > 0) {
        m_approvalError = QStringLiteral("محاولات خاطئة كثيرة، حاول مرة أخرى لاحقاً");
        emit approvalChanged();
        return false;
    }
    m_checking = true;
    m_approvalError.clear();
    emit approvalChanged();
    DiscountAuthority::beginApproveWithPin(
        *auth(), pin, *request,
        [self = QPointer<CartDiscountController>(this), pending, request = *request](
            const std::optional<DiscountApproval>& approval) {
            if (self) self->finishApproval(pending, request, approval);
        });
    return true;
}

void CartDiscountController::finishApproval(const std::shared_ptr<std::pair<Apply, Request>>& pending,
                                            const DiscountRequest& request,
                                            const std::optional<DiscountApproval>& approval) {
    // Cleared first, so that every exit, including a stale result, lets approve run again.
    m_checking = false;
    if (m_pending != pending) {  // cancelled, or another discount asked for meanwhile
        emit approvalChanged();
        return;
    }
    AppDatabase* db = DatabaseProvider::current();
    // A wrong PIN and a missing database give the same message, and the discount stays pending for
    // another try.
    if (!approval || !db) {
        qCInfo(lcDiscount) << "discount approval refused: no active manager or admin with that PIN";
        m_approvalError = QStringLiteral("رمز المدير غير صحيح أو لا يملك صلاحية الموافقة");
        emit approvalChanged();
        return;
    }
    qCInfo(lcDiscount) << "discount of" << request.amount << "of" << request.base << "approved by user"
                       << approval->approverId();
    DiscountActor who = actor();
    who.approval = approval;
    // The settings are read again at apply time rather than reused from when the discount was held
    // back.
    const auto failure = failureOf([&] { pending->first(who, PosSaleService::loadSettings(*db)); }, QString(),
                                   "applying an approved discount");
    // The pending state is cleared even when applying failed, so an approved discount is never
    // applied twice.
    m_pending.reset();
    m_reason.clear();
    m_approvalError.clear();
    emit approvalChanged();
    if (!failure) setErrorText({});
    endSave(failure, kApplied);
}

void CartDiscountController::cancelApproval() {
    // Returns early so approvalChanged does not fire when there is nothing to clear, for example
    // on a user change with no discount waiting.
    if (!m_pending && m_approvalError.isEmpty()) return;
    // A check still running ends unheard: its discount is no longer pending.
    m_pending.reset();
    m_reason.clear();
    m_approvalError.clear();
    emit approvalChanged();
}

}  // namespace ledgra
