/*
 * Reads typed whole numbers in Western, Arabic-Indic or Eastern Arabic-Indic digits and judges
 * them against a field's bounds. The constructor settles a State once. problem() turns that state
 * into an Arabic message, acceptable() and value() follow from it, and require() returns the
 * number or throws ValidationError. read() is the bare digit parser, with no bounds.
 */
#include "whole_number_entry.h"

#include "core/errors/app_error.h"

namespace ledgra {

std::optional<std::int64_t> WholeNumberEntry::read(const QString& text) {
    const QString t = text.trimmed();
    qsizetype at = 0;
    bool negative = false;
    // Only one leading sign is taken; a lone sign leaves nothing to read and is refused.
    if (at < t.size() && (t[at] == u'-' || t[at] == u'+')) negative = t[at++] == u'-';
    if (at == t.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; at < t.size(); ++at) {
        const char16_t c = t[at].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9') digit = c - u'0';
        else if (c >= u'\u0660' && c <= u'\u0669') digit = c - u'\u0660';  // Arabic-Indic
        else if (c >= u'\u06F0' && c <= u'\u06F9') digit = c - u'\u06F0';  // Eastern Arabic-Indic
        if (digit < 0) return std::nullopt;
        // Past 18 digits nothing is a count any field takes; stop before overflow.
        if (value > 99'999'999'999'999'999) return std::nullopt;
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

WholeNumberEntry::WholeNumberEntry(const QString& text, std::int64_t min, std::int64_t max,
                                   std::optional<std::int64_t> blankValue)
    : m_min(min), m_max(max) {
    if (text.trimmed().isEmpty()) {
        m_value = blankValue;
        // With a blank value, a blank field is acceptable and holds that value; without one it
        // reads as a required field left empty.
        m_state = blankValue ? State::ok : State::blank;
        return;
    }
    const auto n = read(text);
    if (!n) {
        // Only digits, yet unreadable: a number too large for any field.
        const QString t = text.trimmed();
        // read() refuses only non-digits, a lone sign or an overlong number. So text that is all
        // digits after its sign must be overlong, and its sign decides between belowMin and
        // aboveMax. A lone "-" leaves digits false and is notANumber.
        const qsizetype first = (t.startsWith(u'-') || t.startsWith(u'+')) ? 1 : 0;
        bool digits = first < t.size();
        for (qsizetype i = first; i < t.size(); ++i)
            if (!t[i].isDigit()) digits = false;
        m_state = !digits ? State::notANumber : t.startsWith(u'-') ? State::belowMin : State::aboveMax;
        return;
    }
    m_value = n;
    // The out-of-bounds number is still kept; value() hides it unless the state is ok.
    if (*n < min) m_state = State::belowMin;
    else if (*n > max) m_state = State::aboveMax;
}

QString WholeNumberEntry::problem() const {
    switch (m_state) {
        case State::ok: return {};
        case State::blank: return QStringLiteral("هذا الحقل مطلوب");
        case State::notANumber: return QStringLiteral("اكتب رقمًا صحيحًا بدون كسور أو حروف");
        case State::belowMin:
            // A minimum of zero is worded as a refusal of negatives rather than as a bound.
            return m_min == 0 ? QStringLiteral("لا يمكن أن يكون الرقم سالبًا")
                              : QStringLiteral("أقل قيمة مسموحة %1").arg(m_min);
        case State::aboveMax: return QStringLiteral("أكبر قيمة مسموحة %1").arg(m_max);
    }
    return {};
}

std::int64_t WholeNumberEntry::require(const QString& fieldLabel) const {
    if (const QString why = problem(); !why.isEmpty()) {
        const QString shown = fieldLabel.isEmpty() ? why : fieldLabel + QStringLiteral(": ") + why;
        throw ValidationError(shown, QStringLiteral("whole number refused (%1)").arg(shown));
    }
    // problem() is empty only in state ok, and every path that sets ok also stores a value.
    return *m_value;
}

}  // namespace ledgra
