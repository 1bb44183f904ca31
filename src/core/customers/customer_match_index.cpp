#include "customer_match_index.h"

#include "phone_number.h"

#include <QStringList>

#include <algorithm>
#include <string_view>

namespace ledgra {

CustomerMatchIndex::Entry CustomerMatchIndex::makeEntry(std::int64_t id, const QString& name, const QString& phone,
                                                        const QString& address, const QStringList& addressRows,
                                                        const QStringList& phoneRows) {
    Entry entry{id, {}, {}};
    const QChar separator(kSeparator);
    for (const QString* field : {&name, &phone, &address}) entry.text += *field + separator;
    for (const QString& row : addressRows) entry.text += row + separator;
    entry.digits += normalizePhone(phone).toLatin1() + '|';
    for (const QString& row : phoneRows) entry.digits += normalizePhone(row).toLatin1() + '|';
    entry.text.squeeze();
    entry.digits.squeeze();
    return entry;
}

void CustomerMatchIndex::replaceAll(std::vector<Entry> entries) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
    m_entries = std::move(entries);
}

void CustomerMatchIndex::put(Entry entry) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), entry.id,
                               [](const Entry& e, std::int64_t id) { return e.id < id; });
    if (it != m_entries.end() && it->id == entry.id)
        *it = std::move(entry);
    else
        m_entries.insert(it, std::move(entry));
}

void CustomerMatchIndex::remove(std::int64_t id) {
    auto it = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                               [](const Entry& e, std::int64_t wanted) { return e.id < wanted; });
    if (it != m_entries.end() && it->id == id) m_entries.erase(it);
}

std::vector<std::int64_t> CustomerMatchIndex::match(const QString& text, const QString& digits,
                                                    std::size_t limit) const {
    std::vector<std::int64_t> ids;
    if (limit == 0 || text.isEmpty()) return ids;
    const QByteArray wantedDigits = digits.toLatin1();
    const std::string_view digitView(wantedDigits.constData(), static_cast<std::size_t>(wantedDigits.size()));
    for (const Entry& entry : m_entries) {
        const bool found =
            entry.text.contains(text, Qt::CaseSensitive) ||
            (!digitView.empty() &&
             std::string_view(entry.digits.constData(), static_cast<std::size_t>(entry.digits.size())).find(digitView) !=
                 std::string_view::npos);
        if (!found) continue;
        ids.push_back(entry.id);
        if (ids.size() == limit) break;
    }
    return ids;
}

}  // namespace ledgra
