/*
 * Builds and updates an in-memory copy of customers for text and phone-digit search. makeEntry
 * flattens one customer's addresses and phone digits into single searchable strings. replaceAll
 * loads a whole set, while put and remove change one id at a time. m_entries stays sorted by id,
 * and m_byName holds positions into it sorted by name code point, then id. Every insert or erase
 * in m_entries shifts those positions, so both vectors are always changed together.
 */
#include "customer_match_index.h"

#include "phone_number.h"

#include <algorithm>
#include <string_view>

namespace ledgra {

namespace {

// UTF-16 code units reordered so that they compare as code points do:
// surrogates (characters above U+FFFF) after U+E000..U+FFFF.
char16_t inCodePointOrder(char16_t unit) {
    // Worked example: U+FFFD becomes 0xF7FD, and the high surrogate 0xD83D becomes 0xF83D, so a
    // character above U+FFFF sorts after U+FFFD, as it does in UTF-8.
    if (unit < 0xD800) return unit;
    return unit >= 0xE000 ? static_cast<char16_t>(unit - 0x800) : static_cast<char16_t>(unit + 0x2000);
}

// <0, 0, >0 as SQLite's BINARY collation orders the two texts' UTF-8 bytes.
int compareCodePoints(const QString& a, const QString& b) {
    const auto* pa = reinterpret_cast<const char16_t*>(a.utf16());
    const auto* pb = reinterpret_cast<const char16_t*>(b.utf16());
    const qsizetype n = std::min(a.size(), b.size());
    // Only the first differing unit decides; when one text is a prefix of the other, the shorter
    // sorts first, and equal texts give 0.
    const auto [ia, ib] = std::mismatch(pa, pa + n, pb);
    if (ia != pa + n) return inCodePointOrder(*ia) < inCodePointOrder(*ib) ? -1 : 1;
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

std::string_view viewOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

}  // namespace

CustomerMatchIndex::Entry CustomerMatchIndex::makeEntry(std::int64_t id, const QString& name,
                                                        const std::optional<QString>& phone,
                                                        const std::optional<QString>& address, std::int64_t balance,
                                                        const QStringList& addressRows, const QStringList& phoneRows) {
    Entry entry{id, name, phone, balance, {}, {}};
    const QChar separator(kSeparator);
    if (address && !address->isEmpty()) entry.addresses += *address + separator;
    for (const QString& row : addressRows)
        if (!row.isEmpty()) entry.addresses += row + separator;
    const auto addDigits = [&entry](const QString& text) {
        // A phone with an empty normalized form yields just "|" (size 1) and adds nothing, so
        // entry.digits stays empty for a customer without digits.
        const QByteArray digits = normalizePhone(text).toLatin1() + '|';
        if (digits.size() == 1) return;
        // A phone row usually repeats the own phone: one copy finds it as well.
        const std::string_view all = viewOf(entry.digits);
        // Walks the '|'-terminated pieces already stored; every piece ends in '|', so find always
        // succeeds and end moves past it.
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = all.find('|', start) + 1;
            // Compares whole pieces, '|' included, so a stored "123|" does not swallow a new
            // "12|".
            if (all.substr(start, end - start) == viewOf(digits)) return;
            start = end;
        }
        entry.digits += digits;
    };
    if (phone) addDigits(*phone);
    for (const QString& row : phoneRows) addDigits(row);
    // Drops the spare capacity left by the appends, since each entry stays in memory.
    entry.addresses.squeeze();
    entry.digits.squeeze();
    return entry;
}

bool CustomerMatchIndex::nameOrderLess(const Entry& a, const Entry& b) {
    const int byName = compareCodePoints(a.name, b.name);
    return byName != 0 ? byName < 0 : a.id < b.id;
}

bool CustomerMatchIndex::matches(const Entry& entry, const QString& text, const QByteArray& digits) {
    // QString::contains is case-sensitive here. The addresses test is skipped when there are none.
    if (entry.name.contains(text) || (entry.phone && entry.phone->contains(text)) ||
        (!entry.addresses.isEmpty() && entry.addresses.contains(text)))
        return true;
    // An empty digits never matches by phone, so a text without digits matches on name, phone and
    // addresses only.
    return !digits.isEmpty() && viewOf(entry.digits).find(viewOf(digits)) != std::string_view::npos;
}

void CustomerMatchIndex::replaceAll(std::vector<Entry> entries) {
    // Id order comes first because put and remove binary-search m_entries by id. Duplicate ids are
    // kept as given.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    m_entries = std::move(entries);
    m_byName.resize(m_entries.size());
    // m_byName starts as positions 0..n-1, then is sorted by each entry's name and id.
    for (std::size_t i = 0; i < m_byName.size(); ++i) m_byName[i] = static_cast<std::uint32_t>(i);
    std::sort(m_byName.begin(), m_byName.end(),
              [this](std::uint32_t a, std::uint32_t b) { return nameOrderLess(m_entries[a], m_entries[b]); });
}

std::vector<std::uint32_t>::iterator CustomerMatchIndex::namePositionOf(std::uint32_t position) {
    // Name then id is a total order for distinct ids. For an entry already placed, this finds its
    // own slot, and for a new one, the slot where it belongs. It reads the entry's current name,
    // so m_byName must match the names in m_entries.
    return std::lower_bound(m_byName.begin(), m_byName.end(), position, [this](std::uint32_t a, std::uint32_t b) {
        return nameOrderLess(m_entries[a], m_entries[b]);
    });
}

void CustomerMatchIndex::placeByName(std::uint32_t position) {
    m_byName.insert(namePositionOf(position), position);
}

void CustomerMatchIndex::put(Entry entry) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), entry.id,
                               [](const Entry& e, std::int64_t id) { return e.id < id; });
    const auto position = static_cast<std::uint32_t>(it - m_entries.begin());
    if (it != m_entries.end() && it->id == entry.id) {
        // A changed name must leave its old name slot while the old name is still stored, because
        // namePositionOf locates the slot through it.
        if (compareCodePoints(it->name, entry.name) == 0) {
            *it = std::move(entry);  // same place in the name order
            return;
        }
        m_byName.erase(namePositionOf(position));
        *it = std::move(entry);
    } else {
        // Inserting at position shifts every later entry up by one. For example, inserting at 2
        // turns stored positions 2 and 3 into 3 and 4 before the new 2 is placed.
        m_entries.insert(it, std::move(entry));
        for (std::uint32_t& p : m_byName)
            if (p >= position) ++p;
    }
    placeByName(position);
}

void CustomerMatchIndex::remove(std::int64_t id) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, std::int64_t wanted) { return e.id < wanted; });
    if (it == m_entries.end() || it->id != id) return;
    const auto position = static_cast<std::uint32_t>(it - m_entries.begin());
    // The name slot is found before the entry is erased, because the search reads that entry's
    // name. Positions above it then move down by one.
    m_byName.erase(namePositionOf(position));
    m_entries.erase(it);
    for (std::uint32_t& p : m_byName)
        if (p > position) --p;
}

std::vector<std::int64_t> CustomerMatchIndex::match(const QString& text, const QString& digits,
                                                    std::size_t limit) const {
    std::vector<std::int64_t> ids;
    // Empty text or a zero limit returns nothing here. forEachMatchByName, in contrast, lists
    // every customer for an empty text.
    if (limit == 0 || text.isEmpty()) return ids;
    const QByteArray wanted = digits.toLatin1();
    // The scan runs in id order, so the ids come out ascending and stop at the limit.
    for (const Entry& entry : m_entries) {
        if (!matches(entry, text, wanted)) continue;
        ids.push_back(entry.id);
        if (ids.size() == limit) break;
    }
    return ids;
}

}  // namespace ledgra
