#pragma once

#include "core/pos/cart_notifier.h"
#include "features/common/form_view_model.h"

#include <QStringList>
#include <optional>

namespace ledgra {

// The notes of one cart line, with the shop-wide list of ready-made notes
// (setting quick_sale_notes) to pick from, grow and prune. Each store ends
// with `finished`; a refusal stays in errorText and the dialog stays open.
class QuickNotesViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CartNotifier* cart READ cart WRITE setCart NOTIFY cartChanged)
    Q_PROPERTY(int lineIndex READ lineIndex NOTIFY opened)
    // Typing reports through setNotes without a signal; a tapped chip changes it with one.
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY notesChanged)
    Q_PROPERTY(QStringList readyNotes READ readyNotes NOTIFY readyNotesChanged)
public:
    explicit QuickNotesViewModel(QObject* parent = nullptr) : FormViewModel(parent) {}

    CartNotifier* cart() const { return m_cart; }
    void setCart(CartNotifier* cart);
    int lineIndex() const { return m_index; }
    QString notes() const { return m_notes; }
    void setNotes(const QString& notes) { m_notes = notes; }
    QStringList readyNotes() const { return m_readyNotes; }

    // Reads the line's name and notes and the ready-made notes. False when the
    // cart has no such line.
    Q_INVOKABLE bool openFor(int lineIndex);
    // Appends the note unless the notes already hold it.
    Q_INVOKABLE void tapNote(const QString& note);
    // Drops the note from the ready-made list and stores the list at once.
    Q_INVOKABLE void deleteReadyNote(const QString& note);
    // Adds the trimmed text to the end of the list and stores it; false (the
    // field keeps its text) when it is blank or already listed.
    Q_INVOKABLE bool addReadyNote(const QString& text);
    // "حفظ": the trimmed notes go on the line. False (the dialog stays open)
    // when the cart refuses them; errorText says why.
    Q_INVOKABLE bool save();
    // "إزالة": the line keeps no notes.
    Q_INVOKABLE bool removeNotes();

    // The stored list read as text entries, trimmed, blanks and repeats
    // dropped; an unreadable or empty list gives the default notes.
    static QStringList readyNotesFrom(const std::optional<QString>& stored);
    // `current` with ", note" appended, unless its parts (split at "،",
    // trimmed) already hold the note.
    static QString withNote(const QString& current, const QString& note);

signals:
    void cartChanged();
    void opened();
    void notesChanged();
    void readyNotesChanged();

private:
    bool storeReadyNotes(const QStringList& notes);
    bool storeOnLine(const QString& notes, const QString& doneMessage);

    CartNotifier* m_cart = nullptr;
    int m_index = -1;
    QString m_notes;
    QStringList m_readyNotes;
};

}  // namespace ledgra
