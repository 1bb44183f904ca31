/*
 * Hands files to the user by opening the folder of the first file and copying the absolute paths
 * of all of them to the clipboard, then reports which of the two steps worked. The default
 * constructor wires in the desktop URL opener and the application clipboard, and the second
 * constructor accepts any two callables. share() checks the files, calls both steps in order and
 * turns their two results into a message or an AppError.
 */
#include "share_target.h"

#include "core/errors/app_error.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>

namespace ledgra {

ShareTarget::ShareTarget()
    : ShareTarget([](const QUrl& folder) { return QDesktopServices::openUrl(folder); },
                  [](const QString& text) {
                      // The write is judged by reading the text back, so a clipboard that drops
                      // the text counts as a failure.
                      QClipboard* clipboard = QGuiApplication::clipboard();
                      if (!clipboard) return false;
                      clipboard->setText(text);
                      return clipboard->text() == text;
                  }) {}

ShareTarget::ShareTarget(FolderOpener openFolder, ClipboardWriter copyText)
    : m_openFolder(std::move(openFolder)), m_copyText(std::move(copyText)) {}

ShareOutcome ShareTarget::share(const QStringList& files) const {
    if (files.isEmpty())
        throw AppError(QStringLiteral("لا توجد ملفات للمشاركة"), QStringLiteral("share: no files"));
    QStringList paths;
    for (const QString& file : files) {
        const QFileInfo info(file);
        if (!info.isFile())
            throw AppError(QStringLiteral("الملف غير موجود: %1").arg(info.fileName()),
                           QStringLiteral("share: missing %1").arg(file));
        paths << info.absoluteFilePath();
    }
    // Only the first file's folder is opened; files that sit elsewhere are still listed on the
    // clipboard.
    const QString folder = QFileInfo(paths.first()).absolutePath();
    ShareOutcome outcome;
    outcome.folderOpened = m_openFolder(QUrl::fromLocalFile(folder));
    // Paths are joined with newlines, e.g. two files give "/a/x.pdf\n/b/y.pdf".
    outcome.pathsCopied = m_copyText(paths.join(u'\n'));
    const QString what = paths.size() == 1 ? QStringLiteral("مسار الملف") : QStringLiteral("مسارات الملفات");
    if (outcome.folderOpened && outcome.pathsCopied)
        outcome.message = QStringLiteral("فُتح المجلد في مدير الملفات ونُسخ %1 إلى الحافظة").arg(what);
    else if (outcome.folderOpened)
        outcome.message = QStringLiteral("فُتح المجلد في مدير الملفات (تعذر النسخ إلى الحافظة)");
    else if (outcome.pathsCopied)
        outcome.message = QStringLiteral("تعذر فتح المجلد؛ نُسخ %1 إلى الحافظة").arg(what);
    else
        throw AppError(QStringLiteral("تعذرت المشاركة: لا توجد مشاركة على هذا الجهاز، والملفات في %1").arg(folder),
                       QStringLiteral("share: neither the folder opened nor the clipboard took the paths"));
    return outcome;
}

}  // namespace ledgra
