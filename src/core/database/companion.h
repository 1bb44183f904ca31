#pragma once

#include "table_schema.h"

#include <map>

namespace ledgra::db {

// A partial row: every column is absent, or present with a value (which may be
// NULL for a nullable column). Used for inserts and partial updates.
template <class R>
class Companion {
public:
    Companion() = default;

    template <class T>
    Companion& set(T R::*member, std::type_identity_t<T> value) {
        const int idx = table().indexOf(member);
        Q_ASSERT(idx >= 0);
        m_values[idx] = FieldCodec<T>::toSql(value);
        return *this;
    }
    template <class T>
    Companion& unset(T R::*member) {
        m_values.erase(table().indexOf(member));
        return *this;
    }
    template <class T>
    bool isPresent(T R::*member) const {
        return m_values.contains(table().indexOf(member));
    }
    // Every column present, id included, taken from the record.
    static Companion fromRecord(const R& record) {
        Companion c;
        const auto& cols = table().columns();
        for (std::size_t i = 0; i < cols.size(); ++i) c.m_values[static_cast<int>(i)] = cols[i].read(record);
        return c;
    }
    // Column index → value, for the generic writers.
    const std::map<int, SqlValue>& values() const { return m_values; }
    bool operator==(const Companion&) const = default;

    static const Table<R>& table();  // specialised per record type through tableFor<R>()

private:
    std::map<int, SqlValue> m_values;
};

// Each record type declares its table: `template <> const Table<Category>& tableFor<Category>();`
template <class R>
const Table<R>& tableFor();

template <class R>
const Table<R>& Companion<R>::table() {
    return tableFor<R>();
}

}  // namespace ledgra::db
