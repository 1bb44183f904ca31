#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace ledgra {

namespace db {
class Connection;
}

// Where the pictures of a shop are, as rows store them. A picture inside the
// data folder (the folder of tallyra.db, the documents folder) is stored
// relative to it, "media/products/1700000000000000.jpg", so the data folder
// can move to another machine with its pictures; a picture elsewhere keeps
// its absolute path. Every reader resolves the stored text here.
namespace picture_paths {

// The stored form of `path`: relative with "/" when it lies inside
// `dataFolder`, else unchanged.
QString toStored(const QString& path, const QString& dataFolder);
// toStored against the documents folder; none and blank stay none.
std::optional<QString> toStored(const std::optional<QString>& path);

// The absolute path a stored picture path points to; empty for an empty one.
QString resolve(const QString& stored, const QString& dataFolder);
// The absolute path of the stored picture in the documents folder when that
// file exists, else empty.
QString existingFile(const std::optional<QString>& stored);
// existingFile as a file URL (empty when there is no file).
QUrl existingFileUrl(const std::optional<QString>& stored);

// A stored path that moves with the data folder: relative, inside the
// folder once cleaned, and under "media/", where the application copies
// pictures. Only these go into a backup and come back from one, so a row
// cannot make a backup carry, or a restore overwrite, any other file.
// The cleaned relative path, or none.
std::optional<QString> portable(const QString& stored);

// The distinct portable picture paths the rows of `conn` refer to: products,
// categories, users and the business logo.
QStringList referencedPortable(db::Connection& conn);

}  // namespace picture_paths

}  // namespace ledgra
