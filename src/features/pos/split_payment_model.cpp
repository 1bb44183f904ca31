/*
 * Backs the split payment dialog with a total and a private list of (method, cents) parts. Every
 * text getter derives from remaining(), the total less the sum of the parts. start loads a copy of
 * the checkout's parts and resets the method to cash. addPart, payRemaining and removePart edit
 * the list and emit changed, which refreshes all bound properties at once. result hands the list
 * back in the variant form QML uses.
 */
#include "split_payment_model.h"

#include "core/formatting/currency_utils.h"
#include "core/pos/sale_posting.h"

#include <QVariantMap>

namespace ledgra {

namespace {
struct SplitMethod {
    const char16_t* code;
    const char16_t* label;
};
// The method codes and their Arabic labels; methodLabel, setMethod and methods all read this one
// table, so a code missing here cannot be chosen.
constexpr SplitMethod kMethods[] = {{u"cash", u"نقداً"}, {u"card", u"بطاقة"}, {u"wallet", u"محفظة"}};
}  // namespace

// A map without "method" or "amount" still yields a part, with an empty code or 0 cents, since
// missing QVariantMap values convert to empty and zero.
std::vector<SplitPart> splitPartsFromVariant(const QVariantList& parts) {
    std::vector<SplitPart> out;
    for (const QVariant& v : parts) {
        const QVariantMap m = v.toMap();
        out.emplace_back(m.value(QStringLiteral("method")).toString(), m.value(QStringLiteral("amount")).toLongLong());
    }
    return out;
}

QVariantList splitPartsToVariant(const std::vector<SplitPart>& parts) {
    QVariantList out;
    for (const auto& [method, cents] : parts)
        out << QVariantMap{{QStringLiteral("method"), method}, {QStringLiteral("amount"), QVariant::fromValue<qint64>(cents)}};
    return out;
}

QString SplitPaymentModel::methodLabel(const QString& code) {
    for (const auto& m : kMethods)
        if (code == QStringView(m.code)) return QString::fromUtf16(m.label);
    return code;
}

void SplitPaymentModel::start(qint64 total, const QVariantList& parts) {
    start(static_cast<std::int64_t>(total), splitPartsFromVariant(parts));
}

void SplitPaymentModel::start(std::int64_t total, std::vector<SplitPart> parts) {
    m_total = total;
    m_parts = std::move(parts);
    m_method = QStringLiteral("cash");
    emit changed();
}

// May go negative when start is given parts above the total; the text getters clamp with std::max
// and canConfirm only asks for less than 1.
std::int64_t SplitPaymentModel::remaining() const {
    std::int64_t paid = 0;
    for (const auto& part : m_parts) paid += part.second;
    return m_total - paid;
}

QVariantList SplitPaymentModel::partRows() const {
    QVariantList rows;
    int position = 0;
    for (const auto& [code, cents] : m_parts)
        rows << QVariantMap{{QStringLiteral("position"), ++position},
                            {QStringLiteral("label"), methodLabel(code)},
                            {QStringLiteral("amountText"), CurrencyUtils::formatCents(cents)}};
    return rows;
}

QVariantList SplitPaymentModel::methods() const {
    QVariantList out;
    for (const auto& m : kMethods)
        out << QVariantMap{{QStringLiteral("code"), QString::fromUtf16(m.code)},
                           {QStringLiteral("label"), QString::fromUtf16(m.label)}};
    return out;
}

void SplitPaymentModel::setMethod(const QString& method) {
    // methodLabel returns an unknown code unchanged, so a code equal to its own label is not in
    // the table and is ignored.
    if (m_method == method || methodLabel(method) == method) return;  // one of the three only
    m_method = method;
    emit changed();
}

QString SplitPaymentModel::totalText() const {
    return QStringLiteral("الإجمالي: ") + CurrencyUtils::formatCents(m_total);
}

QString SplitPaymentModel::remainingText() const {
    return remaining() > 0 ? QStringLiteral("المتبقي: ") + CurrencyUtils::formatCents(remaining()) : QString();
}

QString SplitPaymentModel::amountHint() const {
    return CurrencyUtils::formatAmount(std::max<std::int64_t>(remaining(), 0));
}

QString SplitPaymentModel::payRemainingText() const {
    return QStringLiteral("دفع المتبقي (") + CurrencyUtils::formatCents(std::max<std::int64_t>(remaining(), 0)) +
           QStringLiteral(")");
}

// Example: total 10000 with 6000 paid leaves 4000; add(5000) and add(0) return false, while
// add(4000) appends a part in the current method and leaves 0.
bool SplitPaymentModel::add(std::int64_t cents) {
    if (cents <= 0 || cents > remaining()) return false;
    m_parts.emplace_back(m_method, cents);
    emit changed();
    return true;
}

bool SplitPaymentModel::addPart(const QString& amountText) {
    return add(SalePostingService::parseTypedAmount(amountText));
}

// When nothing remains, remaining() is 0 or less and add refuses it, so this does nothing and
// emits nothing.
void SplitPaymentModel::payRemaining() {
    add(remaining());
}

void SplitPaymentModel::removePart(int index) {
    // An out-of-range index is ignored without a signal.
    if (index < 0 || index >= static_cast<int>(m_parts.size())) return;
    m_parts.erase(m_parts.begin() + index);
    emit changed();
}

}  // namespace ledgra
