#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ledgra {

// One typed whole number — a quantity, a stock count, a multiplier, a count of
// seats or minutes — as every form, import and setting reads it: Western or
// Arabic-Indic digits, an optional sign, nothing else, within the field's
// bounds. Blank text takes the field's blank value, or is refused when it
// has none.
class WholeNumberEntry {
public:
    WholeNumberEntry(const QString& text, std::int64_t min, std::int64_t max,
                     std::optional<std::int64_t> blankValue = std::nullopt);

    // The number when acceptable.
    std::optional<std::int64_t> value() const { return acceptable() ? m_value : std::nullopt; }
    bool acceptable() const { return problem().isEmpty(); }
    // Why the text cannot be stored here, in Arabic; empty when it can.
    QString problem() const;
    // The number; throws ValidationError with `problem()` (prefixed by
    // `fieldLabel` when given) when not acceptable.
    std::int64_t require(const QString& fieldLabel = {}) const;

    // The digits of `text` in Western form; none when it is not a plain whole number.
    static std::optional<std::int64_t> read(const QString& text);

private:
    enum class State { ok, blank, notANumber, belowMin, aboveMax };
    State m_state = State::ok;
    std::optional<std::int64_t> m_value;
    std::int64_t m_min = 0;
    std::int64_t m_max = 0;
};

}  // namespace ledgra
