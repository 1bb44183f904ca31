/*
 * Pulls the digits out of a phone number, turning Arabic-Indic digits into ASCII ones and dropping
 * everything else. It does this both for QString values and for the UTF-8 text SQLite hands to a
 * function. normalizePhone converts to UTF-8 and runs the byte scanner. The two SQL functions run
 * the same scanner on each row's text and test the result against already normalized digits, for
 * containment or for equality. registerPhoneDigitsFunctions must run on a handle before its
 * queries name those functions.
 */
#include "phone_number.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ledgra {

// Each kept byte, or two-byte pair, yields one digit, so the output is never longer than `length`.
// Example: "+٢٠ 1" gives "+" skipped, D9 A2 → '2', D9 A0 → '0', space skipped, '1' kept, returning
// 3 for "201".
std::size_t phoneDigitsUtf8(const unsigned char* text, std::size_t length, char* out) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = text[i];
        if (c >= '0' && c <= '9') {
            out[n++] = static_cast<char>(c);
        } else if (c == 0xD9 && i + 1 < length && text[i + 1] >= 0xA0 && text[i + 1] <= 0xA9) {
            // U+0660..U+0669 are D9 A0..D9 A9; a lead byte never occurs inside
            // another character, so every other sequence is skipped whole.
            out[n++] = static_cast<char>('0' + (text[i + 1] - 0xA0));
            // Steps past the continuation byte that has just been consumed.
            ++i;
        }
    }
    return n;
}

QString normalizePhone(const QString& phone) {
    const QByteArray utf8 = phone.toUtf8();
    // Sized to the UTF-8 byte count, which bounds the digit count; an empty phone gives a size-0
    // buffer and an empty result.
    std::vector<char> digits(static_cast<std::size_t>(utf8.size()));
    const std::size_t n = phoneDigitsUtf8(reinterpret_cast<const unsigned char*>(utf8.constData()),
                                          static_cast<std::size_t>(utf8.size()), digits.data());
    // Only ASCII digits are written, so Latin-1 decoding reproduces them exactly.
    return QString::fromLatin1(digits.data(), static_cast<qsizetype>(n));
}

namespace {

enum class Match { contain, equal };

// Runs once per row of a search: the digits go to a stack buffer, nothing is allocated
// for the phones a column can hold.
void phoneDigitsMatch(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // The pointer given at registration, to one of the static Match values.
    const auto match = *static_cast<const Match*>(sqlite3_user_data(ctx));
    const unsigned char* text = sqlite3_value_text(argv[0]);  // NULL for a NULL value
    const auto length = static_cast<std::size_t>(text ? sqlite3_value_bytes(argv[0]) : 0);
    const auto* wanted = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const std::string_view digitsWanted(wanted ? wanted : "",
                                        static_cast<std::size_t>(wanted ? sqlite3_value_bytes(argv[1]) : 0));
    char small[64];
    std::string large;
    char* buffer = small;
    if (length > sizeof small) {
        large.resize(length);
        buffer = large.data();
    }
    // A NULL or digitless text yields an empty view. An empty `digitsWanted` then matches under
    // both rules, because find of an empty view returns 0.
    const std::string_view digits(buffer, text ? phoneDigitsUtf8(text, length, buffer) : 0);
    const bool result = match == Match::equal ? digits == digitsWanted
                                              : digits.find(digitsWanted) != std::string_view::npos;
    sqlite3_result_int(ctx, result ? 1 : 0);
}

void registerMatch(sqlite3* handle, const char* name, const Match* match) {
    // Two arguments, with the Match pointer as user data and no destructor, since it points at
    // static storage.
    const int rc = sqlite3_create_function_v2(handle, name, 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                              const_cast<Match*>(match), &phoneDigitsMatch, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw std::runtime_error(std::string("registering ") + name + " failed: " + std::to_string(rc));
}

}  // namespace

void registerPhoneDigitsFunctions(sqlite3* handle) {
    // Static, so the user-data pointers outlive every handle they are registered on.
    static const Match contain = Match::contain, equal = Match::equal;
    registerMatch(handle, "phone_digits_contain", &contain);
    registerMatch(handle, "phone_digits_equal", &equal);
}

}  // namespace ledgra
