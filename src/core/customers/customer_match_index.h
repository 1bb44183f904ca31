#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace ledgra {

// What the customer searches compare and what their lists show, kept in
// memory so that matching 20,000 customers is a scan of a few megabytes
// instead of a table scan that converts every phone per row. Holds live
// customers only, in id order, and knows their order by name.
class CustomerMatchIndex {
public:
    struct Entry {
        std::int64_t id = 0;
        QString name;
        std::optional<QString> phone;  // the customer row's own phone, as stored
        std::int64_t balance = 0;
        // The own address and every address row, each followed by kSeparator,
        // so no match can run from one address into the next; empty without any.
        QString addresses;
        // The distinct digits of the own phone and of every phone row, each followed by '|'.
        QByteArray digits;
    };
    static constexpr char16_t kSeparator = u'\x1F';

    static Entry makeEntry(std::int64_t id, const QString& name, const std::optional<QString>& phone,
                           const std::optional<QString>& address, std::int64_t balance,
                           const QStringList& addressRows, const QStringList& phoneRows);
    // False for a text the separator could make match across fields.
    static bool canMatch(const QString& text) { return !text.contains(QChar(kSeparator)); }
    // The order of "ORDER BY name, id" in SQLite: names by code point (as
    // their UTF-8 bytes compare), then ids.
    static bool nameOrderLess(const Entry& a, const Entry& b);

    void replaceAll(std::vector<Entry> entries);  // any order
    void put(Entry entry);                        // adds or replaces by id
    void remove(std::int64_t id);

    // Ids, ascending, of at most `limit` customers whose name, phone or an
    // address contains `text` (case-sensitive) or, when `digits` is not
    // empty, whose phone digits contain `digits`.
    std::vector<std::int64_t> match(const QString& text, const QString& digits, std::size_t limit) const;
    // The same matches, every one (all customers for an empty text), in name
    // order, handed to `visit` one after another.
    template <class Visit>
    void forEachMatchByName(const QString& text, const QString& digits, Visit&& visit) const {
        const QByteArray wanted = digits.toLatin1();
        for (const std::uint32_t position : m_byName) {
            const Entry& entry = m_entries[position];
            if (text.isEmpty() || matches(entry, text, wanted)) visit(entry);
        }
    }
    std::size_t size() const { return m_entries.size(); }

private:
    static bool matches(const Entry& entry, const QString& text, const QByteArray& digits);
    std::vector<std::uint32_t>::iterator namePositionOf(std::uint32_t position);
    void placeByName(std::uint32_t position);

    std::vector<Entry> m_entries;          // by id
    std::vector<std::uint32_t> m_byName;   // positions in m_entries, by name then id
};

}  // namespace ledgra
