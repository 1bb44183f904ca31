#pragma once

#include <QString>
#include <cstdint>
#include <variant>
#include <vector>

namespace ledgra::db {

// One SQLite value as bound or read: NULL, INTEGER, REAL or TEXT.
using SqlValue = std::variant<std::monostate, std::int64_t, double, QString>;
using SqlParams = std::vector<SqlValue>;

inline bool isNull(const SqlValue& v) {
    return std::holds_alternative<std::monostate>(v);
}

}  // namespace ledgra::db
