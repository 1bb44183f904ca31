#pragma once

// The catalog snapshot two devices exchange: categories, products, variants,
// offer contents and their pictures, with seven sales settings, as one JSON
// object whose keys keep a fixed order.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace ledgra::db {
class Connection;
}

namespace ledgra::sync {

// The settings a snapshot carries, in order.
const QStringList& snapshotSettingKeys();

// The folders, under the data folder, that pictures may travel from and
// land in: the application's own media folder and the synced pictures.
inline const QString kSyncedImagesFolder = QStringLiteral("tallyra_synced_images");
inline const QString kMediaFolder = QStringLiteral("media");

// The absolute path of a stored picture path when it lies inside the data
// folder's media or synced-pictures folder once links are resolved (an
// existing file only when `mustExist`); none otherwise.
std::optional<QString> pictureInsideAllowedFolders(const QString& stored, const QString& dataFolder, bool mustExist);

// Writes the snapshot piece by piece, so a large catalog never sits in
// memory whole: one read transaction on a connection of its own, so the
// pieces are one consistent state of the file while others write.
class CatalogSnapshotWriter {
public:
    CatalogSnapshotWriter(const QString& databasePath, const QString& dataFolder);
    ~CatalogSnapshotWriter();
    CatalogSnapshotWriter(const CatalogSnapshotWriter&) = delete;
    CatalogSnapshotWriter& operator=(const CatalogSnapshotWriter&) = delete;

    // Appends the next piece (about `pieceBytes` or one row more) to `out`;
    // false once the snapshot is complete and nothing was added. Throws on a
    // database failure.
    bool next(QByteArray& out, qsizetype pieceBytes = 256 * 1024);
    // Products written so far (all of them once complete).
    std::int64_t productCount() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The whole snapshot in memory (a push, tests): the product count with it.
struct SnapshotBytes {
    QByteArray json;
    std::int64_t productCount = 0;
};
SnapshotBytes exportCatalogSnapshot(const QString& databasePath, const QString& dataFolder);

// Replaces the catalog of `conn` with the snapshot in `json`, in one
// transaction. Refuses (AppError "بيانات المزامنة غير مفهومة", nothing
// changed) anything but a UTF-8 JSON object with "app" "Tallyra", "version"
// 1 and "categories" and "products" arrays. Pictures are written under the
// data folder's synced-pictures folder before the transaction. Offer
// contents that name a product missing from the snapshot are left out.
// Returns the number of products imported.
// `progress` hears of the rows written (done, total) now and then.
std::int64_t importCatalogSnapshot(db::Connection& conn, QByteArray json, const QString& dataFolder,
                                   const std::function<void(qint64 done, qint64 total)>& progress = {});

}  // namespace ledgra::sync
