#pragma once

#include "core/database/tables/service_tables.h"
#include "features/common/form_view_model.h"
#include "features/common/whole_list_model.h"

#include <QVariantList>

namespace ledgra {

// The print templates screen's list: read again after every committed change
// to the templates, so each change shows at once. Removing happens at once;
// the removed template can be put back ("تراجع") until the next removal.
class PrintTemplatesModel : public WholeListModel {
    Q_OBJECT
    QML_ELEMENT
    // The name of the template removed last; empty once put back or when none was.
    Q_PROPERTY(QString removedName READ removedName NOTIFY removedChanged)
public:
    enum Role { TemplateIdRole = Qt::UserRole + 1, NameRole, PaperSizeRole, IsDefaultRole };

    explicit PrintTemplatesModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    QString removedName() const { return m_removed ? m_removed->name : QString(); }

    Q_INVOKABLE bool setDefault(qint64 id);
    Q_INVOKABLE bool remove(qint64 id);
    Q_INVOKABLE bool undoRemove();
    Q_INVOKABLE bool restoreDefaults();

signals:
    void removedChanged();

private:
    int readRows(AppDatabase& db) override;
    void clearRows() override { m_rows.clear(); }

    std::vector<PrintTemplate> m_rows;
    std::optional<PrintTemplate> m_removed;
};

// The template dialog: a name and a paper size, for a new template or one to edit.
class PrintTemplateFormViewModel : public FormViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name NOTIFY begun)
    Q_PROPERTY(QString paperSize READ paperSize NOTIFY begun)
    Q_PROPERTY(QString nameError READ nameError NOTIFY stateChanged)
    Q_PROPERTY(QVariantList paperChoices READ paperChoices CONSTANT)
public:
    explicit PrintTemplateFormViewModel(QObject* parent = nullptr) : FormViewModel(parent) {}

    QString name() const { return m_name; }
    QString paperSize() const { return m_paper; }
    QString nameError() const { return m_nameError; }
    static QVariantList paperChoices();

    // A new template (id 0) or the one with that id, read afresh.
    Q_INVOKABLE void begin(qint64 id);
    // Stores the name and paper; true when stored (the dialog closes).
    Q_INVOKABLE bool save(const QString& name, const QString& paperSize);

signals:
    void begun();

private:
    std::int64_t m_id = 0;
    QString m_name;
    QString m_paper = QStringLiteral("80mm");
    QString m_nameError;
};

}  // namespace ledgra
