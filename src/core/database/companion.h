#pragma once

#include "table_schema.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <stdexcept>

namespace ledgra::db {

// A partial row: every column is absent, or present with a value (which may be
// NULL for a nullable column). Used for inserts and partial updates.
template <class R>
class Companion {
public:
    Companion() = default;

    template <class T>
    Companion& set(T R::*member, std::type_identity_t<T> value) {
        m_values[columnIndex(member)] = FieldCodec<T>::toSql(value);
        return *this;
    }
    template <class T>
    Companion& unset(T R::*member) {
        m_values.erase(columnIndex(member));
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
    // Every column but the skipped ones (an insert's id and creation time,
    // filled by the table): those are not even read from the record.
    template <class... T>
    static Companion fromRecordWithout(const R& record, T R::*... skipped) {
        Companion c;
        const int skip[] = {columnIndex(skipped)...};
        const auto& cols = table().columns();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (std::find(std::begin(skip), std::end(skip), static_cast<int>(i)) != std::end(skip)) continue;
            c.m_values[static_cast<int>(i)] = cols[i].read(record);
        }
        return c;
    }
    // Column index → value, for the generic writers.
    const std::map<int, SqlValue>& values() const { return m_values; }
    bool operator==(const Companion&) const = default;

    static const Table<R>& table();  // specialised per record type through tableFor<R>()

private:
    // A field without a column is a programming fault; it must never reach
    // the generic writers as an index outside the column list.
    template <class T>
    static int columnIndex(T R::*member) {
        const int idx = table().indexOf(member);
        if (idx < 0)
            throw std::invalid_argument(QStringLiteral("table %1 has no column for the field at offset %2")
                                            .arg(table().name())
                                            .arg(memberOffset(member))
                                            .toStdString());
        return idx;
    }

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
