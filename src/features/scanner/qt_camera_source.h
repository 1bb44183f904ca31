#pragma once

#include "camera_source.h"

#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>

#include <memory>

namespace ledgra {

// The device's camera through Qt Multimedia: the back camera when the device
// says which one that is, else its default camera. Nothing opens before start().
class QtCameraSource : public CameraSource {
    Q_OBJECT
public:
    explicit QtCameraSource(QObject* parent = nullptr);
    ~QtCameraSource() override;

    bool present() const override;
    bool active() const override;
    bool torchAvailable() const override;
    bool torchOn() const override;
    bool canSwitch() const override;
    QString errorText() const override { return m_error; }

    void setPreview(QObject* videoOutput) override;
    void start() override;
    void stop() override;
    void toggleTorch() override;
    void switchCamera() override;
    void capture() override;

    // The luminance of a frame as an 8-bit grey picture: the Y plane copied
    // for the YUV formats cameras deliver, a conversion for the others.
    static QImage lumaOf(QVideoFrame frame);

private:
    void useDevice(const QCameraDevice& device);
    void fail(const QString& detail);
    void frameChanged(const QVideoFrame& frame);

    QMediaDevices m_devices;
    QMediaCaptureSession m_session;
    QImageCapture m_imageCapture;
    std::unique_ptr<QCamera> m_camera;
    QPointer<QVideoSink> m_sink;
    QString m_error;
};

}  // namespace ledgra
