/*
 * Checks that ImageAssetService::storeCopy copies a picked picture into a per-folder media
 * directory under the documents folder, which the fixture points at a temporary directory. Stored
 * files must decode as the format their suffix names, and each call gets a distinct file.
 * Non-pictures, mislabelled files, missing sources and folder names that leave the media tree are
 * refused with a user message and leave nothing on disk.
 */
#include "core/errors/app_error.h"
#include "core/media/image_asset_service.h"
#include "core/platform/app_environment.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

using namespace ledgra;

namespace {

// documents is where copies land and picked holds the sources. The destructor clears the overrides
// so later tests do not keep using this removed directory.
struct ImageStoreFixture : ::testing::Test {
    QTemporaryDir documents;
    QTemporaryDir picked;
    ImageStoreFixture() { AppEnvironment::overrideDocumentsDir(documents.path()); }
    ~ImageStoreFixture() override { AppEnvironment::resetOverrides(); }

    // Saves a 24×16 solid picture in the given format under any name, so a suffix can deliberately
    // disagree with the content. alpha picks a half-transparent fill.
    QString picture(const QString& name, const char* format, bool alpha = false) {
        QImage image(24, 16, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        image.fill(alpha ? QColor(200, 30, 30, 120) : QColor(200, 30, 30));
        const QString path = picked.filePath(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

TEST_F(ImageStoreFixture, RealPicturesAreStoredReadableUnderTheWrittenFormat) {
    struct Case {
        QString name;
        const char* format;
        bool alpha;
        QString suffix;
    };
    // PNG keeps its format, both JPEG spellings get the jpg suffix, and BMP is stored as jpg.
    // Reading with content detection proves the bytes really are that format and that the size
    // survives.
    const Case cases[] = {{"shot.png", "png", false, "png"},
                          {"photo.JPG", "jpeg", false, "jpg"},
                          {"photo.jpeg", "jpeg", false, "jpg"},
                          {"icon.bmp", "bmp", false, "jpg"}};
    for (const auto& c : cases) {
        const QString stored = ImageAssetService::storeCopy(QStringLiteral("products"), picture(c.name, c.format, c.alpha));
        const QFileInfo info(stored);
        EXPECT_EQ(info.absolutePath(), QDir(documents.path()).filePath(QStringLiteral("media/products"))) << c.name.toStdString();
        EXPECT_EQ(info.suffix(), c.suffix) << c.name.toStdString();
        QImageReader back(stored);
        back.setDecideFormatFromContent(true);
        EXPECT_EQ(back.format(), c.suffix == "png" ? QByteArray("png") : QByteArray("jpeg"));
        EXPECT_EQ(back.read().size(), QSize(24, 16)) << c.name.toStdString();
    }
}

TEST_F(ImageStoreFixture, EachCopyGetsItsOwnFile) {
    const QString source = picture(QStringLiteral("a.png"), "png");
    const QString first = ImageAssetService::storeCopy(QStringLiteral("brand"), source);
    const QString second = ImageAssetService::storeCopy(QStringLiteral("brand"), source);
    // Storing the same source twice must not overwrite the first copy.
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFileInfo(first).isFile());
    EXPECT_TRUE(QFileInfo(second).isFile());
}

TEST_F(ImageStoreFixture, NonPicturesAndBadPlacesAreRefused) {
    const QString textAsPng = picked.filePath(QStringLiteral("notes.png"));
    QFile file(textAsPng);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("just some text, not a picture\n");
    file.close();
    const QString pngAsTxt = picture(QStringLiteral("real.txt"), "png");
    struct Case {
        const char* what;
        QString folder;
        QString source;
    };
    const Case cases[] = {{"text named .png", "products", textAsPng},
                          {"picture under a foreign suffix", "products", pngAsTxt},
                          {"missing file", "products", picked.filePath(QStringLiteral("none.png"))},
                          {"folder climbing out", "../outside", picture(QStringLiteral("b.png"), "png")}};
    for (const auto& c : cases) {
        try {
            ImageAssetService::storeCopy(c.folder, c.source);
            ADD_FAILURE() << c.what << " was stored";
        } catch (const AppError& e) {
            EXPECT_FALSE(e.userMessage().isEmpty()) << c.what;
        }
    }
    // The ../outside folder would resolve to documents/outside. Its absence, together with the
    // empty products directory, shows the refusals wrote nothing.
    EXPECT_FALSE(QDir(documents.path()).exists(QStringLiteral("outside")));
    const QDir media(QDir(documents.path()).filePath(QStringLiteral("media/products")));
    EXPECT_TRUE(media.entryList(QDir::Files).isEmpty());
}

}  // namespace
