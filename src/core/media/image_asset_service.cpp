/*
 * Copies a user-picked picture into the application's media folder, either on the calling thread
 * through storeCopy() or in the background through store(). store() runs storeCopy() on a
 * QtConcurrent worker and turns any exception into an Outcome carrying the user message. The
 * watcher's finished handler runs on the service's thread and emits busyChanged, then stored or
 * failed. The single watcher is the only state: busy() reads it, and store() refuses new work
 * while it runs.
 */
#include "image_asset_service.h"

#include "core/errors/app_error.h"
#include "core/platform/app_environment.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace ledgra {

namespace {
Q_LOGGING_CATEGORY(lcMedia, "tallyra.media")

const QString kNotAPicture = QStringLiteral("الملف المختار ليس صورة صالحة (PNG أو JPG أو GIF أو WebP أو BMP)");
}  // namespace

ImageAssetService::ImageAssetService(QObject* parent) : QObject(parent) {
    // When finished fires the future has stopped running, so listeners of busyChanged see busy()
    // false before the outcome signal arrives.
    connect(&m_watcher, &QFutureWatcher<Outcome>::finished, this, [this] {
        const Outcome outcome = m_watcher.result();
        emit busyChanged();
        if (outcome.error.isEmpty())
            emit stored(outcome.path, QUrl::fromLocalFile(outcome.path));
        else
            emit failed(outcome.error);
    });
}

QStringList ImageAssetService::acceptedSuffixes() {
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("gif"), QStringLiteral("webp"), QStringLiteral("bmp")};
}

QUrl ImageAssetService::startFolder() {
    return QUrl::fromLocalFile(AppEnvironment::pictureChooserFolder());
}

QStringList ImageAssetService::nameFilters() {
    QStringList patterns;
    for (const auto& suffix : acceptedSuffixes()) patterns << QStringLiteral("*.") + suffix;
    return {QStringLiteral("صور (%1)").arg(patterns.join(u' '))};
}

void ImageAssetService::store(const QString& folder, const QUrl& fileUrl) {
    if (busy()) return;
    const QString source = fileUrl.isLocalFile() ? fileUrl.toLocalFile() : fileUrl.toString();
    // folder and source are captured by value because the lambda runs on another thread after
    // store() returns. The gallery source applies by default.
    m_watcher.setFuture(QtConcurrent::run([folder, source]() -> Outcome {
        try {
            return {storeCopy(folder, source), {}};
        } catch (const std::exception& e) {
            qCWarning(lcMedia) << "storing a picture from" << source << "failed:" << e.what();
            return {{}, userMessageOf(e)};
        }
    }));
    emit busyChanged();
}

QString ImageAssetService::storeCopy(const QString& folder, const QString& sourcePath, Source source) {
    // One plain folder name: nothing that climbs out of the media folder.
    static const QRegularExpression plainName(QStringLiteral("^[a-z0-9_]+$"));
    // Only lowercase letters, digits and underscores pass, so "../x" or "a/b" is refused before
    // any path is built.
    if (!plainName.match(folder).hasMatch())
        throw AppError(QStringLiteral("تعذر حفظ الصورة"), QStringLiteral("bad media folder \"%1\"").arg(folder));

    const QFileInfo info(sourcePath);
    if (!info.isFile())
        throw AppError(QStringLiteral("تعذر العثور على الصورة المختارة"),
                       QStringLiteral("no file at %1").arg(sourcePath));
    // Camera captures skip the suffix check, but both sources must still decode below.
    if (source == Source::gallery && !acceptedSuffixes().contains(info.suffix().toLower()))
        throw AppError(kNotAPicture, QStringLiteral("refused suffix of %1").arg(sourcePath));

    QImageReader reader(sourcePath);
    reader.setDecideFormatFromContent(true);  // the bytes decide, not the name
    reader.setAutoTransform(true);            // the stored orientation, applied to the pixels
    // The format comes from the bytes, so a PNG named .jpg counts as png. An unknown or empty
    // format skips read() and leaves the image null.
    const QByteArray format = reader.format().toLower();
    const bool known = format == "png" || format == "jpeg" || format == "jpg" || format == "gif" ||
                       format == "webp" || format == "bmp";
    QImage image;
    if (known) image = reader.read();
    if (image.isNull())
        throw AppError(kNotAPicture, QStringLiteral("%1 does not decode as a picture (%2: %3)")
                                         .arg(sourcePath, QString::fromLatin1(format), reader.errorString()));

    // JPEG has no alpha, so any picture with transparency, such as a GIF with a clear background,
    // is kept as PNG.
    const bool asPng = format == "png" || image.hasAlphaChannel();
    const QString suffix = asPng ? QStringLiteral("png") : QStringLiteral("jpg");
    QDir dir(AppEnvironment::documentsDir());
    const QString relative = QStringLiteral("media/") + folder;
    if (!dir.mkpath(relative))
        throw AppError(QStringLiteral("تعذر إنشاء مجلد الصور"),
                       QStringLiteral("cannot create %1").arg(dir.filePath(relative)));
    dir.cd(relative);
    // Milliseconds times 1000 give a microsecond-sized name. On a clash the number goes up by one
    // until it is free: 1700000000000000.jpg, then 1700000000000001.jpg.
    qint64 stamp = AppEnvironment::now().toMSecsSinceEpoch() * 1000;
    QString target = dir.filePath(QStringLiteral("%1.%2").arg(stamp).arg(suffix));
    while (QFileInfo::exists(target)) target = dir.filePath(QStringLiteral("%1.%2").arg(++stamp).arg(suffix));

    // Written whole or not at all: a half-written picture never appears.
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        throw AppError(QStringLiteral("تعذر حفظ الصورة"), QStringLiteral("cannot open %1: %2").arg(target, file.errorString()));
    QImageWriter writer(&file, asPng ? "png" : "jpeg");
    // Conversion to RGB32 drops alpha before the JPEG write. commit() runs only after a successful
    // write; otherwise QSaveFile discards the temporary file when it is destroyed.
    if (!writer.write(asPng ? image : image.convertToFormat(QImage::Format_RGB32)) || !file.commit())
        throw AppError(QStringLiteral("تعذر حفظ الصورة"),
                       QStringLiteral("writing %1 failed: %2 %3").arg(target, writer.errorString(), file.errorString()));
    return target;
}

}  // namespace ledgra
