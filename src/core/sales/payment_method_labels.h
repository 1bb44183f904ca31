#pragma once

#include <QString>

namespace ledgra {

// Where a payment method's name is shown; each place has its own wording.
enum class PaymentLabelUse {
    saleNotes,    // the notes stored on a split sale ("نقدي 10.00 ج.م + ...")
    cashSession,  // the per-method rows of a cash session
    receipt,      // the payment row of a printed receipt
    invoiceList,     // a row of the sales record
    invoiceDetails,  // the details of one invoice and its split notes
};

// The label of a payment method code for one use; a code without a label
// there is shown as the code itself.
QString paymentMethodLabel(const QString& code, PaymentLabelUse use);

}  // namespace ledgra
