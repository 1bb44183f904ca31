// Codes of every family the scanner reads, drawn by zxing-cpp's writer and
// read back through the decoder the camera uses: upright, turned, smaller
// and larger; and frames without a code.
#include "barcode_images.h"
#include "core/scanning/barcode_decoder.h"
#include "core/scanning/frame_decoder.h"
#include "core/scanning/scan_rules.h"
#include "qt_camera_source.h"
#include "support/wait.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace ledgra;
using ZXing::BarcodeFormat;

namespace {

struct Code {
    const char* family;
    BarcodeFormat format;
    QString text;
    int width;
    int height;
};

const Code kCodes[] = {
    {"EAN-13", BarcodeFormat::EAN13, QStringLiteral("4006381333931"), 380, 140},
    {"EAN-8", BarcodeFormat::EAN8, QStringLiteral("96385074"), 280, 120},
    {"UPC-A", BarcodeFormat::UPCA, QStringLiteral("036000291452"), 380, 140},
    {"UPC-E", BarcodeFormat::UPCE, QStringLiteral("01234565"), 240, 120},
    {"Code 128", BarcodeFormat::Code128, QStringLiteral("TLY-2024-0001"), 700, 160},
    {"Code 39", BarcodeFormat::Code39, QStringLiteral("ABC-1234"), 640, 160},
    {"QR", BarcodeFormat::QRCode, QStringLiteral("تاليرا 6221234567890"), 260, 260},
};

// Turned a quarter, upside down, slightly askew; smaller (about two pixels a bar) and larger.
struct Pose {
    double degrees;
    double scale;
};
const Pose kPoses[] = {{0, 1}, {90, 1}, {180, 1}, {270, 1}, {7, 1}, {0, 0.7}, {0, 2.5}, {90, 0.8}};

QImage noise(int width, int height) {
    QImage image(width, height, QImage::Format_Grayscale8);
    QRandomGenerator random(42);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.scanLine(y)[x] = static_cast<uchar>(random.bounded(256));
    return image;
}

}  // namespace

TEST(BarcodeDecoder, ReadsEveryFamilyTurnedAndScaled) {
    for (const Code& code : kCodes) {
        for (const Pose& pose : kPoses) {
            const QImage image =
                test::barcodeImage(code.format, code.text, code.width, code.height, pose.degrees, pose.scale);
            EXPECT_EQ(BarcodeDecoder::decode(image), QStringList{code.text})
                << code.family << " turned " << pose.degrees << " scaled " << pose.scale;
        }
    }
}

TEST(BarcodeDecoder, AFrameWithoutACodeGivesNothing) {
    QImage blank(640, 480, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_TRUE(BarcodeDecoder::decode(blank).isEmpty());
    EXPECT_TRUE(BarcodeDecoder::decode(noise(640, 480)).isEmpty());
    EXPECT_TRUE(BarcodeDecoder::decode(QImage()).isEmpty());
    // Half a code is no code: the bars' right half cut away.
    const QImage whole = test::barcodeImage(BarcodeFormat::EAN13, QStringLiteral("4006381333931"), 380, 140);
    EXPECT_TRUE(BarcodeDecoder::decode(whole.copy(0, 0, whole.width() / 2, whole.height())).isEmpty());
}

// The preview hands its frames over as they come: a frame arriving during a
// read is dropped at once, and every read's outcome arrives, a frame without
// a code as an empty list.
TEST(FrameDecoder, DropsFramesWhileReadingAndReportsEveryRead) {
    FrameDecoder decoder;
    QSignalSpy decoded(&decoder, &FrameDecoder::decoded);
    QSignalSpy busy(&decoder, &FrameDecoder::busyChanged);

    ASSERT_TRUE(decoder.submit(noise(1920, 1080)));
    EXPECT_TRUE(decoder.busy()) << "the read runs on the worker; submit has returned";
    EXPECT_FALSE(decoder.submit(test::barcodeImage(BarcodeFormat::QRCode, QStringLiteral("X"), 200, 200)));
    EXPECT_FALSE(decoder.submit(noise(64, 64)));
    EXPECT_EQ(decoder.droppedFrames(), 2);

    ASSERT_TRUE(decoded.wait(30'000));
    EXPECT_EQ(decoded.at(0).at(0).toStringList(), QStringList{}) << "noise holds no code";
    EXPECT_FALSE(decoder.busy());
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy.at(0).at(0).toBool());
    EXPECT_FALSE(busy.at(1).at(0).toBool());

    ASSERT_TRUE(decoder.submit(test::barcodeImage(BarcodeFormat::Code128, QStringLiteral("NEXT-1"), 300, 100)));
    ASSERT_TRUE(decoded.wait(30'000));
    EXPECT_EQ(decoded.at(1).at(0).toStringList(), QStringList{QStringLiteral("NEXT-1")});
}

TEST(ScanRules, TheFrameFollowsThePage) {
    struct Case {
        double width, height;
        QRectF frame;
    };
    const Case cases[] = {
        // Portrait phone: 78 % of the width, 0.58 of that high, centred at 43 % of the height.
        {390, 844, QRectF(195 - 152.1, 0.43 * 844 - 88.218, 304.2, 176.436)},
        // Wide portrait: the width stops at 360.
        {600, 900, QRectF(120, 387 - 104.4, 360, 208.8)},
        // Landscape: 36 % of the width, up to 520; the height up to 42 % of the page.
        {1280, 800, QRectF(640 - 230.4, 344 - 133.632, 460.8, 267.264)},
        {1920, 1080, QRectF(960 - 260, 0.43 * 1080 - 150.8, 520, 301.6)},
        // A short landscape page: the height is what limits.
        {1280, 400, QRectF(640 - 230.4, 172 - 84, 460.8, 168)},
    };
    for (const Case& c : cases) {
        const QRectF frame = scanning::frameRect(c.width, c.height);
        EXPECT_NEAR(frame.x(), c.frame.x(), 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(frame.y(), c.frame.y(), 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(frame.width(), c.frame.width(), 1e-6) << c.width << "x" << c.height;
        EXPECT_NEAR(frame.height(), c.frame.height(), 1e-6) << c.width << "x" << c.height;
    }
    EXPECT_TRUE(scanning::frameRect(0, 0).isEmpty());
    const QRectF wide(0, 0, 520, 301.6);
    EXPECT_DOUBLE_EQ(scanning::frameCornerRadius(wide), 24) << "at most 24";
    EXPECT_NEAR(scanning::frameCornerRadius(QRectF(0, 0, 300, 100)), 18, 1e-9);
    EXPECT_NEAR(scanning::bracketLength(wide), 0.18 * 301.6, 1e-9);
}

TEST(ScanRules, TheFirstCodeNotBlankCounts) {
    EXPECT_EQ(scanning::firstCode({QStringLiteral("  "), QStringLiteral(" 123 "), QStringLiteral("456")}),
              QStringLiteral("123"));
    EXPECT_EQ(scanning::firstCode({QStringLiteral(" "), QStringLiteral("\t")}), std::nullopt);
    EXPECT_EQ(scanning::firstCode({}), std::nullopt);
    EXPECT_EQ(scanning::torchTip(scanning::TorchState::unavailable), QStringLiteral("الفلاش غير متاح"));
    EXPECT_EQ(scanning::torchTip(scanning::TorchState::on), QStringLiteral("إغلاق الفلاش"));
    EXPECT_EQ(scanning::torchTip(scanning::TorchState::off), QStringLiteral("تشغيل الفلاش"));
}

// Cameras deliver YUV: the reader gets the Y plane, packed or planar.
TEST(CameraFrames, TheLuminanceOfYuvFramesIsTheirYPlane) {
    const QImage code = test::barcodeImage(BarcodeFormat::EAN8, QStringLiteral("96385074"), 280, 120)
                            .convertToFormat(QImage::Format_Grayscale8);
    const QSize size(code.width() & ~1, code.height() & ~1);
    for (const auto format : {QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_YUV420P,
                              QVideoFrameFormat::Format_YUYV, QVideoFrameFormat::Format_UYVY}) {
        QVideoFrame frame(QVideoFrameFormat(size, format));
        ASSERT_TRUE(frame.map(QVideoFrame::WriteOnly));
        const bool packed = format == QVideoFrameFormat::Format_YUYV || format == QVideoFrameFormat::Format_UYVY;
        const int yAt = format == QVideoFrameFormat::Format_UYVY ? 1 : 0;
        for (int plane = 0; plane < frame.planeCount(); ++plane)
            std::memset(frame.bits(plane), 128, static_cast<size_t>(frame.mappedBytes(plane)));
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                frame.bits(0)[y * frame.bytesPerLine(0) + (packed ? 2 * x + yAt : x)] = code.scanLine(y)[x];
        frame.unmap();
        const QImage luma = QtCameraSource::lumaOf(frame);
        ASSERT_EQ(luma.size(), size) << format;
        EXPECT_EQ(luma, code.copy(QRect(QPoint(0, 0), size))) << format;
        EXPECT_EQ(BarcodeDecoder::decode(luma), QStringList{QStringLiteral("96385074")}) << format;
    }
}
