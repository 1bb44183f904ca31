#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

namespace ledgra {

// What a customer search compares, kept in memory so that matching 20,000
// customers is a scan of a few hundred kilobytes instead of a table scan that
// converts every phone per row. Holds live customers only, in id order.
class CustomerMatchIndex {
public:
    struct Entry {
        std::int64_t id = 0;
        // Name, own phone, own address and every address row, each followed by
        // kSeparator, so no match can run from one field into the next.
        QString text;
        // The digits of the own phone and of every phone row, each followed by '|'.
        QByteArray digits;
    };
    static constexpr char16_t kSeparator = u'\x1F';

    static Entry makeEntry(std::int64_t id, const QString& name, const QString& phone, const QString& address,
                           const QStringList& addressRows, const QStringList& phoneRows);
    // False for a text the separator could make match across fields.
    static bool canMatch(const QString& text) { return !text.contains(QChar(kSeparator)); }

    void replaceAll(std::vector<Entry> entries);  // any order
    void put(Entry entry);                        // adds or replaces by id
    void remove(std::int64_t id);

    // Ids, ascending, of at most `limit` customers whose text contains
    // `text` (case-sensitive) or, when `digits` is not empty, whose phone
    // digits contain `digits`.
    std::vector<std::int64_t> match(const QString& text, const QString& digits, std::size_t limit) const;
    std::size_t size() const { return m_entries.size(); }

private:
    std::vector<Entry> m_entries;  // by id
};

}  // namespace ledgra
