#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace ledgra {

// The one place pictures picked by the user (products, categories, the
// business logo) are copied into the application's own media folder:
// documents/media/<folder>/<microseconds>.<ext>. Only a picture that really
// decodes as PNG, JPEG, GIF, WebP or BMP is taken; it is turned upright by
// its stored orientation and written anew as PNG (PNG sources and pictures
// with transparency) or JPEG, under that format's extension. The copy runs
// on a worker thread; the outcome arrives on the thread that asked.
class ImageAssetService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QStringList nameFilters READ nameFilters CONSTANT)
    Q_PROPERTY(QUrl startFolder READ startFolder CONSTANT)
public:
    enum class Source { gallery, camera };

    explicit ImageAssetService(QObject* parent = nullptr);

    bool busy() const { return m_watcher.isRunning(); }
    // For the platform's file chooser: "صور (*.png *.jpg ...)".
    static QStringList nameFilters();
    static QStringList acceptedSuffixes();
    // Where the chooser opens: the user's pictures.
    static QUrl startFolder();

    // Copies the picture at `fileUrl` into the media sub-folder `folder`
    // ("products", "categories", "brand") in the background; emits stored or
    // failed. Ignored while a copy is under way.
    Q_INVOKABLE void store(const QString& folder, const QUrl& fileUrl);

    // The copy itself, on the calling thread: the full path of the new file.
    // Throws AppError with the Arabic reason when the file is refused or
    // cannot be written.
    static QString storeCopy(const QString& folder, const QString& sourcePath, Source source = Source::gallery);

signals:
    void busyChanged();
    void stored(const QString& path, const QUrl& url);
    void failed(const QString& message);

private:
    struct Outcome {
        QString path;
        QString error;
    };
    QFutureWatcher<Outcome> m_watcher;
};

}  // namespace ledgra
