#pragma once

#include "core/printing/print_routing.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace ledgra {

// The printer profile dialog: a name, the printer's queue name or network
// path, its role, paper and copies. A path that names no queue installed on
// this computer is accepted but marked ("غير موجودة في طابعات الجهاز"), so a
// typing mistake never passes for a printer.
class PrinterProfileForm : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString title READ title NOTIFY begun)
    // Typed texts are read back only when the dialog begins, never while typing.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY begun)
    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY begun)
    Q_PROPERTY(QString copies READ copies WRITE setCopies NOTIFY begun)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    Q_PROPERTY(QString paperSize READ paperSize WRITE setPaperSize NOTIFY changed)
    Q_PROPERTY(QString nameError READ nameError NOTIFY changed)
    Q_PROPERTY(QString pathError READ pathError NOTIFY changed)
    Q_PROPERTY(QString copiesError READ copiesError NOTIFY changed)
    // "غير موجودة في طابعات الجهاز" while the path names no installed queue.
    Q_PROPERTY(QString pathMark READ pathMark NOTIFY changed)
    // {code, label, icon} of the five roles.
    Q_PROPERTY(QVariantList roleChoices READ roleChoices CONSTANT)

public:
    using QObject::QObject;

    QString title() const { return m_title; }
    QString name() const { return m_name; }
    void setName(const QString& text) { m_name = text; }
    QString path() const { return m_path; }
    void setPath(const QString& text);
    QString copies() const { return m_copies; }
    void setCopies(const QString& text) { m_copies = text; }
    QString role() const { return m_role; }
    void setRole(const QString& role);
    QString paperSize() const { return m_paper; }
    void setPaperSize(const QString& code);
    QString nameError() const { return m_nameError; }
    QString pathError() const { return m_pathError; }
    QString copiesError() const { return m_copiesError; }
    QString pathMark() const;
    static QVariantList roleChoices();

    // Starts the dialog on `start` (a new profile's fields, or one to edit).
    void begin(const QString& title, const PosPrinterProfile& start);
    // The profile the fields make, keeping `start`'s id and enabled switch;
    // none, with the reasons under the fields, when they are not acceptable.
    std::optional<PosPrinterProfile> accept();

    // Copies a profile or the default may take.
    static constexpr int kMaxCopies = 99;

signals:
    void begun();
    void changed();

private:
    QString m_title;
    PosPrinterProfile m_start;
    QString m_name, m_path, m_copies, m_role, m_paper;
    QString m_nameError, m_pathError, m_copiesError;
};

}  // namespace ledgra
