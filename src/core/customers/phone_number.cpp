#include "phone_number.h"

#include <sqlite3.h>

#include <stdexcept>

namespace ledgra {

QString normalizePhone(const QString& phone) {
    QString digits;
    digits.reserve(phone.size());
    // Every digit kept is in the basic plane, so UTF-16 units suffice:
    // the halves of a surrogate pair are dropped like any other character.
    for (const QChar ch : phone) {
        const char16_t u = ch.unicode();
        if (u >= u'0' && u <= u'9')
            digits += ch;
        else if (u >= 0x0660 && u <= 0x0669)
            digits += QChar(static_cast<char16_t>(u'0' + (u - 0x0660)));
    }
    return digits;
}

namespace {
void phoneDigits(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray digits = normalizePhone(QString::fromUtf8(text, sqlite3_value_bytes(argv[0]))).toLatin1();
    sqlite3_result_text(ctx, digits.constData(), static_cast<int>(digits.size()), SQLITE_TRANSIENT);
}
}  // namespace

void registerPhoneDigitsFunction(sqlite3* handle) {
    const int rc = sqlite3_create_function_v2(handle, "phone_digits", 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              &phoneDigits, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throw std::runtime_error("registering phone_digits failed: " + std::to_string(rc));
}

}  // namespace ledgra
