/*
 * Holds the till's key table and builds the help overlay's sections from it. table is one static
 * list whose entries each carry an action name, its Shortcut sequences, the text shown in help, a
 * label and a section id. sequences and hint look entries up by action name. helpSections groups
 * the labelled entries under the sections in the order sections() lists them.
 */
#include "till_keys.h"

#include <QVariantMap>

namespace ledgra {

namespace {

struct Section {
    const char* id;
    QString title;
};

// The order here is the order of the help overlay's sections; an entry whose section id is not
// listed here never appears in help.
const std::vector<Section>& sections() {
    static const std::vector<Section> list{
        {"sale", QStringLiteral("شاشة البيع")},
        {"cart", QStringLiteral("السلة")},
        {"checkout", QStringLiteral("إتمام الدفع")},
    };
    return list;
}

}  // namespace

// Built once on first call; entries with an empty action have no Shortcut and only document keys
// handled by a field, and F8 appears under both sale and checkout.
const std::vector<TillKeys::Entry>& TillKeys::table() {
    // Function keys stay free of text, so a scanner's digits and a typed
    // amount never trigger an action; the checkout's methods follow the
    // order of its buttons.
    static const std::vector<Entry> entries{
        {"pay", {"F12", "Ctrl+Return", "Ctrl+Enter"}, QStringLiteral("F12 أو Ctrl+Enter"), QStringLiteral("الدفع"), "sale"},
        {"customer", {"F4"}, QStringLiteral("F4"), QStringLiteral("اختيار العميل"), "sale"},
        {"hold", {"F8"}, QStringLiteral("F8"), QStringLiteral("تعليق الفاتورة"), "sale"},
        {"search", {"Ctrl+F"}, QStringLiteral("Ctrl+F"), QStringLiteral("البحث عن منتج"), "sale"},
        {"", {}, QStringLiteral("↑ ↓ ثم Enter"), QStringLiteral("اختيار منتج من نتائج البحث وإضافته"), "sale"},
        {"", {}, QStringLiteral("Esc"), QStringLiteral("مسح البحث، أو إغلاق النافذة المفتوحة"), "sale"},
        {"emptyCart", {"F2"}, QStringLiteral("F2"), QStringLiteral("إلغاء السلة"), "sale"},
        {"help", {"F1"}, QStringLiteral("F1 أو ?"), QStringLiteral("عرض الاختصارات"), "sale"},
        {"", {}, QStringLiteral("+  −"), QStringLiteral("زيادة أو إنقاص كمية السطر المحدد"), "cart"},
        {"", {}, QStringLiteral("رقم ثم *"), QStringLiteral("جعل كمية السطر المحدد هذا الرقم"), "cart"},
        {"", {}, QStringLiteral("Delete"), QStringLiteral("حذف السطر المحدد"), "cart"},
        {"previousLine", {"PgUp"}, QStringLiteral("PgUp  PgDn"), QStringLiteral("تحديد السطر السابق أو التالي"), "cart"},
        {"nextLine", {"PgDown"}, QString(), QString(), "cart"},
        {"method_cash", {"F5"}, QStringLiteral("F5"), QStringLiteral("الدفع نقدا"), "checkout"},
        {"method_card", {"F6"}, QStringLiteral("F6"), QStringLiteral("الدفع بالبطاقة"), "checkout"},
        {"method_wallet", {"F7"}, QStringLiteral("F7"), QStringLiteral("الدفع بالمحفظة"), "checkout"},
        {"method_split", {"F8"}, QStringLiteral("F8"), QStringLiteral("دفع مقسم"), "checkout"},
        {"method_credit", {"F9"}, QStringLiteral("F9"), QStringLiteral("بيع آجل"), "checkout"},
        {"", {}, QStringLiteral("Enter"), QStringLiteral("إتمام الدفع متى اكتمل المبلغ"), "checkout"},
        {"", {}, QStringLiteral("Esc"), QStringLiteral("الرجوع إلى السلة"), "checkout"},
    };
    return entries;
}

QStringList TillKeys::sequences(const QString& action) {
    // Entries that only document keys have an empty action, so an empty name must not match them.
    if (action.isEmpty()) return {};
    // The first entry with that name wins; the action names in the table are unique.
    for (const Entry& e : table())
        if (action == QLatin1String(e.action)) return e.sequences;
    return {};
}

QString TillKeys::hint(const QString& action) {
    const QStringList keys = sequences(action);
    // Example: "pay" has F12, Ctrl+Return and Ctrl+Enter, so the hint is "F12"; an unknown name
    // gives an empty hint.
    return keys.isEmpty() ? QString() : keys.first();
}

QString TillKeys::methodAction(const QString& methodCode) {
    // No check is made here: "cash" gives "method_cash", which the table has, while a code without
    // an entry gives a name that sequences answers with nothing.
    return QStringLiteral("method_") + methodCode;
}

QVariantList TillKeys::helpSections() {
    QVariantList out;
    for (const Section& section : sections()) {
        QVariantList rows;
        for (const Entry& e : table()) {
            // An empty label skips a row: "nextLine" has none because the "previousLine" row
            // already shows both PgUp and PgDn.
            if (qstrcmp(e.section, section.id) != 0 || e.label.isEmpty()) continue;
            // Read right to left like the label beside it ("F12 أو Ctrl+Enter": F12 first).
            rows.append(QVariantMap{{QStringLiteral("keys"), QChar(0x200F) + e.keysText}, {QStringLiteral("label"), e.label}});
        }
        // A section with no labelled entries still appears, with an empty rows list.
        out.append(QVariantMap{{QStringLiteral("title"), section.title}, {QStringLiteral("rows"), rows}});
    }
    return out;
}

}  // namespace ledgra
