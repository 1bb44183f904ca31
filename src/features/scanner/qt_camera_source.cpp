/*
 * Drives a Qt Multimedia camera for the screens. The constructor ties the capture session to one
 * QImageCapture and forwards device-list changes and still-picture results as the base class's
 * signals. The QCamera itself is made only on the first start() or switchCamera(), through
 * useDevice, which also wires its errors and state changes. setPreview hooks the session's video
 * sink, so each preview frame passes through frameChanged and lumaOf and goes out as a grey
 * frameArrived picture while acceptsFrames is open. Failures are logged under lcCamera and reach
 * the screen as errorText or captureFailed, never as exceptions.
 */
#include "qt_camera_source.h"

#include <QLoggingCategory>

#include <cstring>

// Info messages and above are enabled for this category by default.
Q_LOGGING_CATEGORY(lcCamera, "tallyra.camera", QtInfoMsg)

namespace ledgra {

namespace {

// Takes the first device that reports the back position; otherwise the system default, which is a
// null device when the system names none.
QCameraDevice preferredDevice() {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    for (const QCameraDevice& device : inputs)
        if (device.position() == QCameraDevice::BackFace) return device;
    return QMediaDevices::defaultVideoInput();
}

}  // namespace

QtCameraSource::QtCameraSource(QObject* parent) : CameraSource(parent) {
    // Attached once for the session's life; each QCamera later set on the session captures through
    // it.
    m_session.setImageCapture(&m_imageCapture);
    // A camera plugged in or removed changes present and canSwitch, so it is reported as a state
    // change.
    connect(&m_devices, &QMediaDevices::videoInputsChanged, this, &CameraSource::stateChanged);
    // The request id is dropped; every picture goes out as captured.
    connect(&m_imageCapture, &QImageCapture::imageCaptured, this,
            [this](int, const QImage& picture) { emit captured(picture); });
    connect(&m_imageCapture, &QImageCapture::errorOccurred, this,
            [this](int, QImageCapture::Error error, const QString& detail) {
                // The Qt error and its detail go to the log only; the screen gets a fixed message.
                qCWarning(lcCamera) << "taking a picture failed:" << error << detail;
                emit captureFailed(QStringLiteral("تعذر التقاط الصورة"));
            });
}

QtCameraSource::~QtCameraSource() {
    // Stops the camera explicitly before m_camera and the session are destroyed.
    if (m_camera) m_camera->stop();
}

// Asks the system on each call, so a camera added after construction counts.
bool QtCameraSource::present() const { return !QMediaDevices::videoInputs().isEmpty(); }

// False before the first start, since m_camera is only made then.
bool QtCameraSource::active() const { return m_camera && m_camera->isActive(); }

bool QtCameraSource::torchAvailable() const {
    // Known only while running: a stopped or not yet made camera reports no torch.
    return active() && m_camera->isTorchModeSupported(QCamera::TorchOn);
}

bool QtCameraSource::torchOn() const { return torchAvailable() && m_camera->torchMode() == QCamera::TorchOn; }

// Two or more inputs, the same test switchCamera uses.
bool QtCameraSource::canSwitch() const { return QMediaDevices::videoInputs().size() > 1; }

void QtCameraSource::setPreview(QObject* videoOutput) {
    // Cuts the old sink off so frames from a previous output no longer reach frameChanged.
    if (m_sink) disconnect(m_sink, nullptr, this, nullptr);
    m_session.setVideoOutput(videoOutput);
    // Taken from the session after the new output is set; may be null, as for a null output.
    m_sink = m_session.videoSink();
    if (m_sink) connect(m_sink, &QVideoSink::videoFrameChanged, this, &QtCameraSource::frameChanged);
}

void QtCameraSource::useDevice(const QCameraDevice& device) {
    // Replacing m_camera destroys the previous QCamera and its connections; switchCamera detaches
    // it from the session first.
    m_camera = std::make_unique<QCamera>(device);
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error error, const QString& detail) {
                // errorOccurred can also carry NoError; only a real error sets errorText.
                if (error != QCamera::NoError) fail(detail);
            });
    connect(m_camera.get(), &QCamera::activeChanged, this, &CameraSource::stateChanged);
    connect(m_camera.get(), &QCamera::torchModeChanged, this, &CameraSource::stateChanged);
    m_session.setCamera(m_camera.get());
}

void QtCameraSource::fail(const QString& detail) {
    // The reader's own wording is for developers; the cashier reads Arabic.
    qCWarning(lcCamera) << "camera failed:" << detail;
    m_error = failedText();
    emit stateChanged();
}

void QtCameraSource::start() {
    // Clears an earlier failure, so a retry that succeeds shows no error.
    m_error.clear();
    if (!present()) {
        // No device at all gets absentText, not failedText, and no QCamera is made.
        m_error = absentText();
        emit stateChanged();
        return;
    }
    // Made on the first start only; later starts reuse the device chosen then, or the one
    // switchCamera picked.
    if (!m_camera) useDevice(preferredDevice());
    // The default device can be null even when inputs exist; reported as a failure and the camera
    // is not started.
    if (m_camera->cameraDevice().isNull()) return fail(QStringLiteral("no usable camera device"));
    m_camera->start();
    // Activation may complete later; activeChanged signals again when it does.
    emit stateChanged();
}

void QtCameraSource::stop() {
    // Keeps the QCamera, so the next start resumes the same device; before the first start this
    // does nothing.
    if (m_camera) m_camera->stop();
}

void QtCameraSource::toggleTorch() {
    // Ignored while stopped or when the lens has no torch.
    if (!torchAvailable()) return;
    // The screen learns of the new mode through torchModeChanged.
    m_camera->setTorchMode(torchOn() ? QCamera::TorchOff : QCamera::TorchOn);
}

void QtCameraSource::switchCamera() {
    const QList<QCameraDevice> inputs = QMediaDevices::videoInputs();
    if (inputs.size() < 2) return;
    // A running camera keeps running on the next device; a stopped one stays stopped.
    const bool running = active();
    // -1 when no camera was made yet or its device has left the list, so the step below lands on
    // index 0.
    const qsizetype at = m_camera ? inputs.indexOf(m_camera->cameraDevice()) : -1;
    if (m_camera) m_camera->stop();
    // Detached from the session before useDevice destroys the old QCamera.
    m_session.setCamera(nullptr);
    // Cycles in list order: with 3 inputs, index 2 wraps to (2 + 1) % 3 = 0.
    useDevice(inputs.at((at + 1) % inputs.size()));
    if (running) m_camera->start();
    emit stateChanged();
}

void QtCameraSource::capture() {
    // Refused with its own message while the camera is stopped or the capture object is not ready.
    if (!active() || !m_imageCapture.isReadyForCapture()) {
        emit captureFailed(QStringLiteral("الكاميرا غير جاهزة بعد"));
        return;
    }
    m_imageCapture.capture();
}

void QtCameraSource::frameChanged(const QVideoFrame& frame) {
    // Closed frames are dropped before any conversion is paid for.
    if (!acceptsFrames()) return;
    QImage luma = lumaOf(frame);
    // An invalid or unmappable frame gives a null image, which is not sent.
    if (!luma.isNull()) emit frameArrived(luma);
}

QImage QtCameraSource::lumaOf(QVideoFrame frame) {
    if (!frame.isValid()) return {};
    // A pixelStride of 0 marks a format whose luminance is not read straight from the buffer.
    int pixelStride = 0;
    int offset = 0;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
        // These begin with a full Y plane at one byte per pixel, so plane 0 is the grey picture.
        pixelStride = 1;
        break;
    case QVideoFrameFormat::Format_YUYV:
        // Packed YUYV holds a Y at every even byte.
        pixelStride = 2;
        break;
    case QVideoFrameFormat::Format_UYVY:
        pixelStride = 2;
        // UYVY puts a chroma byte first, so the Y bytes start one byte in.
        offset = 1;
        break;
    default:
        break;
    }
    // Every other format goes through Qt's own conversion to an image, then to grey.
    if (pixelStride == 0) return frame.toImage().convertToFormat(QImage::Format_Grayscale8);
    // A frame that cannot be mapped for reading yields a null image.
    if (!frame.map(QVideoFrame::ReadOnly)) return {};
    const int width = frame.width();
    const int height = frame.height();
    // The row pitch of plane 0 can exceed the visible width, so rows are addressed by it.
    const int stride = frame.bytesPerLine(0);
    const uchar* plane = frame.bits(0);
    QImage luma;
    // A missing plane or a pitch too short for one row leaves luma null; the frame is still
    // unmapped below.
    if (plane != nullptr && stride >= width * pixelStride) {
        luma = QImage(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            // E.g. UYVY at width 640: stride is at least 1280, row y starts at y * stride + 1 and
            // reads bytes 1, 3, …, 1279.
            const uchar* row = plane + static_cast<qsizetype>(y) * stride + offset;
            uchar* out = luma.scanLine(y);
            if (pixelStride == 1) {
                // The Y bytes are contiguous here, so a whole row copies at once.
                std::memcpy(out, row, static_cast<size_t>(width));
            } else {
                for (int x = 0; x < width; ++x) out[x] = row[x * pixelStride];
            }
        }
    }
    // Reached on every path after a successful map.
    frame.unmap();
    return luma;
}

}  // namespace ledgra
