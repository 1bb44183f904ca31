/*
 * Converts picture paths between the absolute form on disk and the form stored in rows: relative
 * to the data folder when inside it, absolute otherwise. toStored() and resolve() are the two
 * directions, and existingFile() also checks that the file exists. portable() and
 * referencedPortable() pick out the relative media paths a backup may carry.
 */
#include "picture_paths.h"

#include "core/database/connection.h"
#include "core/platform/app_environment.h"
#include "core/settings/setting_keys.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace ledgra::picture_paths {

namespace {
// The folder as written and as the file system resolves it (a symlinked home).
QStringList prefixesOf(const QString& folder) {
    // The trailing slash keeps "/data" from matching "/database/x". The canonical form is added
    // only when the folder exists, which makes canonicalPath non-empty, and only when it differs.
    QStringList prefixes{QDir::cleanPath(QDir(folder).absolutePath()) + u'/'};
    const QString canonical = QDir(folder).canonicalPath();
    if (!canonical.isEmpty() && !prefixes.contains(canonical + u'/')) prefixes << canonical + u'/';
    return prefixes;
}
}  // namespace

QString toStored(const QString& path, const QString& dataFolder) {
    // Relative or empty paths count as already stored and come back as given.
    if (path.isEmpty() || !QDir::isAbsolutePath(path)) return path;
    const QString clean = QDir::cleanPath(path);
    for (const QString& prefix : prefixesOf(dataFolder))
        if (clean.startsWith(prefix) && clean.size() > prefix.size()) return clean.mid(prefix.size());
    return path;
}

std::optional<QString> toStored(const std::optional<QString>& path) {
    if (!path || path->trimmed().isEmpty()) return std::nullopt;
    const QString documents = AppEnvironment::documentsPath();
    return documents.isEmpty() ? path->trimmed() : toStored(path->trimmed(), documents);
}

QString resolve(const QString& stored, const QString& dataFolder) {
    const QString path = stored.trimmed();
    if (path.isEmpty() || QDir::isAbsolutePath(path)) return path;
    return QDir::cleanPath(QDir(dataFolder).filePath(path));
}

QString existingFile(const std::optional<QString>& stored) {
    if (!stored || stored->trimmed().isEmpty()) return {};
    const QString documents = AppEnvironment::documentsPath();
    if (documents.isEmpty() && !QDir::isAbsolutePath(stored->trimmed())) return {};  // never the working folder
    const QString path = resolve(*stored, documents);
    return QFileInfo(path).isFile() ? path : QString();
}

QUrl existingFileUrl(const std::optional<QString>& stored) {
    const QString file = existingFile(stored);
    return file.isEmpty() ? QUrl() : QUrl::fromLocalFile(file);
}

std::optional<QString> portable(const QString& stored) {
    const QString path = stored.trimmed();
    if (path.isEmpty() || QDir::isAbsolutePath(path) || path.contains(u'\\')) return std::nullopt;
    const QString clean = QDir::cleanPath(path);
    // Cleaning folds "..": "media/../../x" becomes "../x", fails the media/ test and gives none.
    if (!clean.startsWith(QStringLiteral("media/")) || clean.startsWith(QStringLiteral("../"))) return std::nullopt;
    return clean;
}

QStringList referencedPortable(db::Connection& conn) {
    auto& st = conn.prepare(QStringLiteral(
        "SELECT image_path FROM products WHERE image_path IS NOT NULL "
        "UNION SELECT image_path FROM categories WHERE image_path IS NOT NULL "
        "UNION SELECT profile_photo FROM users WHERE profile_photo IS NOT NULL "
        "UNION SELECT value FROM settings WHERE key = ? AND value IS NOT NULL"));
    st.bindAll({keys::businessLogo});
    QSet<QString> paths;
    while (st.step())
        if (const auto path = portable(st.textValue(0))) paths.insert(*path);
    st.reset();
    QStringList sorted(paths.begin(), paths.end());
    // Sorted so the result has a fixed order; QSet iteration order is not defined.
    sorted.sort();
    return sorted;
}

}  // namespace ledgra::picture_paths
