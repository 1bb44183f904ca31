#pragma once

#include "core/pos/cart_notifier.h"
#include "features/common/form_view_model.h"

#include <QPointer>
#include <functional>

namespace ledgra {

// Applies line and cart discounts for the signed-in user. A discount above a
// cashier's limit that a manager may approve is held back and
// `approvalRequested` asks for a manager's PIN; `approve` then applies that
// very discount with the approval. Each discount ends with `finished`: applied,
// or refused with the Arabic reason. A PIN that approves nothing sets
// approvalError and the discount keeps waiting.
class CartDiscountController : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(bool approvalPending READ approvalPending NOTIFY approvalChanged)
    Q_PROPERTY(QString approvalReason READ approvalReason NOTIFY approvalChanged)
    Q_PROPERTY(QString approvalError READ approvalError NOTIFY approvalChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY approvalChanged)
public:
    explicit CartDiscountController(QObject* parent = nullptr);

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    bool approvalPending() const { return m_pending != nullptr; }
    QString approvalReason() const { return m_reason; }
    QString approvalError() const { return m_approvalError; }
    // A manager's PIN is being checked.
    bool checking() const { return m_checking; }

    // A typed discount: "," reads as "."; unreadable text is 0.
    static double parseValue(const QString& text);

    // True when applied; false when refused or waiting for approval.
    Q_INVOKABLE bool applyLine(int index, bool percent, const QString& text);
    Q_INVOKABLE bool applyCart(bool percent, const QString& text);
    Q_INVOKABLE void removeLine(int index);
    // Checks the manager's PIN for the held-back discount on a worker thread,
    // then applies it. False, and nothing starts, while a check runs or
    // nothing waits for approval.
    Q_INVOKABLE bool approve(const QString& pin);
    Q_INVOKABLE void cancelApproval();

signals:
    void cartChanged();
    void approvalChanged();
    void approvalRequested();

private:
    using Apply = std::function<void(const DiscountActor&, const PosSaleSettings&)>;
    using Request = std::function<std::optional<DiscountRequest>()>;
    bool run(const Apply& apply, const Request& request);
    void finishApproval(const std::shared_ptr<std::pair<Apply, Request>>& pending, const DiscountRequest& request,
                        const std::optional<DiscountApproval>& approval);
    DiscountActor actor() const;

    QPointer<CartNotifier> m_cart;
    // The discount waiting for a manager: how to apply it and what it asks for.
    std::shared_ptr<std::pair<Apply, Request>> m_pending;
    QString m_reason;
    QString m_approvalError;
    bool m_checking = false;
};

}  // namespace ledgra
