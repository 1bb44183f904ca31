#pragma once

#include "core/catalog/categories_dao.h"
#include "core/catalog/products_dao.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"
#include "core/sync/local_sync_service.h"
#include "support/temp_database.h"
#include "support/wait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTcpServer>
#include "core/database/table_ops.h"

namespace ledgra::test {

// One device of a shop for sync tests: its own data folder and database,
// its own service, serving (as a primary) on a free port of 127.0.0.1 only.
struct SyncDevice {
    TempDatabase db;
    LocalSyncService service;

    explicit SyncDevice(const sync::SyncLimits& limits = {}) {
        service.setLimits(limits);
        service.setBindAddress(QStringLiteral("127.0.0.1"));
        db->connection();
    }
    QString folder() const { return db.dir.path(); }

    std::int64_t addCategory(const QString& name, std::optional<QString> picture = std::nullopt) {
        return db->categoriesDao().insertCategory(CategoriesCompanion()
                                                      .set(&Category::nameAr, name)
                                                      .set(&Category::icon, QString("category"))
                                                      .set(&Category::color, QString("#0F766E"))
                                                      .set(&Category::imagePath, picture)
                                                      .set(&Category::sortOrder, std::int64_t{1}));
    }
    std::int64_t addProduct(const QString& name, std::int64_t price, std::optional<QString> picture = std::nullopt,
                            bool deleted = false) {
        return db->productsDao().insertProduct(ProductsCompanion()
                                                   .set(&Product::nameAr, name)
                                                   .set(&Product::unitPrice, price)
                                                   .set(&Product::imagePath, picture)
                                                   .set(&Product::isDeleted, deleted));
    }
    std::vector<Product> products() { return db::selectRows<Product>(db->connection(), {}, {}, QStringLiteral("id")); }
    QString setting(const QString& key) { return db->settingsDao().getValue(key).value_or(QString()); }
    void setSetting(const QString& key, const QString& value) { db->settingsDao().setValue(key, value); }

    // A picture file under the data folder; `padTo` adds bytes after the
    // picture's own (readers ignore them) to reach an exact size.
    QString writePicture(const QString& relative, qint64 padTo = 0) const {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        if (padTo > bytes.size()) bytes.append(QByteArray(padTo - bytes.size(), '\0'));
        const QString path = QDir(folder()).filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
};

// A port of 127.0.0.1 free a moment ago (a setup's port 0 would mean 8787).
inline QString freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return QString::number(probe.serverPort());
}

// The setup of a companion that reaches `primary` on loopback.
inline DeviceSetupStatus companionOf(const SyncDevice& primary) {
    return DeviceSetupStatus{true, PosDeviceMode::secondary, QStringLiteral("127.0.0.1"),
                             QString::number(primary.service.serverPort()), true};
}

// Waits for one request's outcome.
inline SyncOutcome awaitOutcome(const std::function<void(LocalSyncService::Done)>& start, int timeoutMs = 30'000) {
    std::optional<SyncOutcome> outcome;
    start([&](const SyncOutcome& o) { outcome = o; });
    waitUntil([&] { return outcome.has_value(); }, timeoutMs);
    return outcome.value_or(SyncOutcome{false, {}, QStringLiteral("no outcome in time")});
}

}  // namespace ledgra::test
