/*
 * Takes one still picture at a time. capture marks the model busy and asks the camera, whose
 * captured or captureFailed signal ends in keep or refuse. keep writes the picture as a numbered
 * BMP into this object's temporary folder and reports its file URL. Each failure goes through
 * refuse, which clears the busy flag before reporting.
 */
#include "camera_capture_view_model.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCapture, "tallyra.camera.capture", QtInfoMsg)

namespace ledgra {

CameraCaptureViewModel::CameraCaptureViewModel(QObject* parent)
    : QObject(parent), m_camera(CameraSource::create()) {
    connect(m_camera.get(), &CameraSource::stateChanged, this, &CameraCaptureViewModel::stateChanged);
    connect(m_camera.get(), &CameraSource::captured, this, &CameraCaptureViewModel::keep);
    connect(m_camera.get(), &CameraSource::captureFailed, this, &CameraCaptureViewModel::refuse);
    // Only the still pictures are wanted here, never the frames.
    m_camera->setAcceptsFrames(false);
}

QString CameraCaptureViewModel::problemText() const {
    if (!m_camera->present()) return CameraSource::absentText();
    return m_camera->errorText();
}

void CameraCaptureViewModel::start() { m_camera->start(); }

void CameraCaptureViewModel::close() { m_camera->stop(); }

void CameraCaptureViewModel::capture() {
    // A second capture while one is pending is ignored.
    if (m_capturing) return;
    m_capturing = true;
    emit stateChanged();
    m_camera->capture();
}

void CameraCaptureViewModel::keep(const QImage& picture) {
    // A picture that arrives when no capture is pending is dropped.
    if (!m_capturing) return;
    if (!m_dir.isValid()) {
        qCWarning(lcCapture) << "no temporary folder for the picture:" << m_dir.errorString();
        return refuse(QStringLiteral("تعذر حفظ الصورة"));
    }
    // BMP: written at once, no compression; the picture store encodes it for keeping.
    const QString path = m_dir.filePath(QStringLiteral("camera-%1.bmp").arg(++m_taken));
    // A null picture or a failed write both end in refuse, so capturing is cleared either way.
    if (picture.isNull() || !picture.save(path, "BMP")) {
        qCWarning(lcCapture) << "writing the picture failed:" << path << picture.size();
        return refuse(QStringLiteral("تعذر حفظ الصورة"));
    }
    m_capturing = false;
    emit stateChanged();
    emit pictureTaken(QUrl::fromLocalFile(path));
}

void CameraCaptureViewModel::refuse(const QString& message) {
    m_capturing = false;
    emit stateChanged();
    emit failed(message);
}

CameraInfo::CameraInfo(QObject* parent) : QObject(parent), m_source(CameraSource::create()) {
    // Camera state changes are passed on as presentChanged, so present is read again.
    connect(m_source.get(), &CameraSource::stateChanged, this, &CameraInfo::presentChanged);
}

}  // namespace ledgra
