/*
 * Edits the notes of one cart line and manages the shop's ready-made notes, which are stored as a
 * JSON array in a setting. openFor must run first: it picks the line, copies its notes and reads
 * the list. Typing and tapNote change only m_notes until save or removeNotes writes them to the
 * cart through storeOnLine. Changes to the ready-made list are written to the setting at once and
 * copied into m_readyNotes only after the write succeeds.
 */
#include "quick_notes_view_model.h"

#include "core/database/database_provider.h"
#include "core/errors/app_error.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ledgra {

namespace {
const QString kNoteSeparator = QStringLiteral("،");
}  // namespace

void QuickNotesViewModel::setCart(CartNotifier* cart) {
    if (m_cart == cart) return;
    m_cart = cart;
    emit cartChanged();
}

QStringList QuickNotesViewModel::readyNotesFrom(const std::optional<QString>& stored) {
    QStringList notes;
    if (stored) {
        // Text that isn't valid JSON, or isn't an array, yields an empty array, so the loop does
        // nothing and the defaults are returned.
        const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
        for (const QJsonValue& entry : doc.array()) {
            // Numbers are notes too ("7"); nulls, lists and objects are not text.
            QString text;
            if (entry.isString())
                text = entry.toString();
            else if (entry.isDouble())
                text = entry.toVariant().toString();
            else if (entry.isBool())
                text = entry.toBool() ? QStringLiteral("true") : QStringLiteral("false");
            text = text.trimmed();
            // Repeats are compared after trimming, and the first occurrence keeps its place.
            if (!text.isEmpty() && !notes.contains(text)) notes << text;
        }
    }
    return notes.isEmpty() ? keys::defaultQuickSaleNotes() : notes;
}

QString QuickNotesViewModel::withNote(const QString& current, const QString& note) {
    const QString wanted = note.trimmed();
    if (wanted.isEmpty()) return current;
    // For example, current "a، b" with note " b" is returned unchanged; with note "c" it gives "a،
    // b، c".
    for (const QString& part : current.split(kNoteSeparator))
        if (part.trimmed() == wanted) return current;
    const QString base = current.trimmed();
    return base.isEmpty() ? wanted : base + kNoteSeparator + u' ' + wanted;
}

bool QuickNotesViewModel::openFor(int lineIndex) {
    setErrorText({});
    // Without a cart the line list is empty, so every index is refused.
    const auto& items = m_cart ? m_cart->state().items : std::vector<CartItem>{};
    if (lineIndex < 0 || lineIndex >= static_cast<int>(items.size())) return false;
    const CartItem& line = items[static_cast<std::size_t>(lineIndex)];
    // The line is chosen only after the index is checked, so a refused open keeps the previous
    // line.
    m_index = lineIndex;
    setTitle(QStringLiteral("ملاحظات ") + line.name);
    m_notes = line.notes.value_or(QString());
    std::optional<QString> stored;
    if (AppDatabase* db = DatabaseProvider::current()) {
        // A list that cannot be read is offered as the defaults; the cause goes to the log.
        failureOf([&] { stored = db->settingsDao().getValue(keys::quickSaleNotes); }, QString(),
                  "reading the ready-made notes");
    }
    // A failed or missing read leaves `stored` empty, which gives the default notes.
    m_readyNotes = readyNotesFrom(stored);
    emit opened();
    emit notesChanged();
    emit readyNotesChanged();
    return true;
}

void QuickNotesViewModel::tapNote(const QString& note) {
    const QString next = withNote(m_notes, note);
    if (next == m_notes) return;
    m_notes = next;
    emit notesChanged();
}

bool QuickNotesViewModel::storeReadyNotes(const QStringList& notes) {
    const QString json =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(notes)).toJson(QJsonDocument::Compact));
    // The list is adopted into m_readyNotes only after the setting was written, so a failed store
    // leaves the old list shown.
    if (!runSave([&](AppDatabase& db) { db.settingsDao().setValue(keys::quickSaleNotes, json); },
                 QStringLiteral("تم حفظ الملاحظات الجاهزة"), "storing the ready-made notes"))
        return false;
    m_readyNotes = notes;
    emit readyNotesChanged();
    return true;
}

void QuickNotesViewModel::deleteReadyNote(const QString& note) {
    QStringList next = m_readyNotes;
    // A note that isn't listed stores nothing.
    if (next.removeAll(note) == 0) return;
    storeReadyNotes(next);
}

bool QuickNotesViewModel::addReadyNote(const QString& text) {
    const QString note = text.trimmed();
    // Returns false without storing when the note is blank or already listed.
    if (note.isEmpty() || m_readyNotes.contains(note)) return false;
    return storeReadyNotes(m_readyNotes + QStringList{note});
}

bool QuickNotesViewModel::storeOnLine(const QString& notes, const QString& doneMessage) {
    // Before a successful openFor, m_index is -1 and nothing is stored.
    if (!m_cart || m_index < 0) return false;
    // A refusal names its reason alone (notes too long for the line): it is what was typed.
    const auto refusal = failureOf([&] { m_cart->setItemNotes(m_index, notes); }, QString(), "setting a line's notes");
    // An earlier error is cleared only when the cart accepts the notes; a refusal is passed on to
    // endSave.
    if (!refusal) setErrorText({});
    return endSave(refusal, doneMessage);
}

bool QuickNotesViewModel::save() {
    return storeOnLine(m_notes.trimmed(), QStringLiteral("تم حفظ الملاحظات"));
}

bool QuickNotesViewModel::removeNotes() {
    return storeOnLine(QString(), QStringLiteral("تمت إزالة الملاحظات"));
}

}  // namespace ledgra
