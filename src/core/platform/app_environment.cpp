#include "app_environment.h"

#include "core/errors/app_error.h"

#include <QDir>
#include <QStandardPaths>

namespace ledgra {

namespace {
QString& documentsOverride() {
    static QString dir;
    return dir;
}
std::function<QDateTime()>& clockOverride() {
    static std::function<QDateTime()> clock;
    return clock;
}
}  // namespace

QString AppEnvironment::documentsDir() {
    QString dir = documentsOverride();
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty())
        throw AppError(QStringLiteral("تعذر تحديد مجلد المستندات"), QStringLiteral("no documents location"));
    if (!QDir().mkpath(dir))
        throw AppError(QStringLiteral("تعذر إنشاء مجلد المستندات: %1").arg(dir),
                       QStringLiteral("mkpath failed for %1").arg(dir));
    return dir;
}

QString AppEnvironment::databasePath() {
    return QDir(documentsDir()).filePath(QStringLiteral("tallyra.db"));
}

namespace {
QString existingOrHome(const QString& dir) {
    return !dir.isEmpty() && QDir(dir).exists() ? dir : QDir::homePath();
}
}  // namespace

QString AppEnvironment::pictureChooserFolder() {
    if (!documentsOverride().isEmpty()) return existingOrHome(documentsOverride());
    return existingOrHome(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QString AppEnvironment::fileChooserFolder() {
    return existingOrHome(documentsOverride().isEmpty()
                              ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                              : documentsOverride());
}

QDateTime AppEnvironment::now() {
    if (auto& clock = clockOverride()) return clock();
    return QDateTime::currentDateTime();
}

void AppEnvironment::overrideDocumentsDir(const QString& dir) {
    documentsOverride() = dir;
}
void AppEnvironment::overrideClock(std::function<QDateTime()> clock) {
    clockOverride() = std::move(clock);
}
void AppEnvironment::resetOverrides() {
    documentsOverride().clear();
    clockOverride() = nullptr;
}

}  // namespace ledgra
