#pragma once

#include "camera_source.h"
#include "core/scanning/frame_decoder.h"

#include <QObject>
#include <QRectF>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ledgra {

// The camera scanner page: reads one code from the camera, or takes it typed
// in the manual entry, and hands it on once (completed). Frames are read off
// the UI thread; frames arriving during a read are dropped.
class BarcodeScannerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CameraSource* camera READ camera CONSTANT)
    Q_PROPERTY(bool showsPreview READ showsPreview NOTIFY stateChanged)
    Q_PROPERTY(QString problemText READ problemText NOTIFY stateChanged)
    Q_PROPERTY(QString torchTip READ torchTip NOTIFY stateChanged)
    Q_PROPERTY(bool torchEnabled READ torchEnabled NOTIFY stateChanged)
    Q_PROPERTY(bool manualOpen READ manualOpen NOTIFY stateChanged)
    Q_PROPERTY(bool done READ done NOTIFY stateChanged)
public:
    explicit BarcodeScannerViewModel(QObject* parent = nullptr);

    CameraSource* camera() const { return m_camera.get(); }
    // The camera's picture, with the frame over it: a camera that runs or is starting.
    bool showsPreview() const { return problemText().isEmpty(); }
    // In place of the preview: no camera on the device, or why it failed.
    QString problemText() const;
    QString torchTip() const;
    bool torchEnabled() const;
    bool manualOpen() const { return m_manualOpen; }
    bool done() const { return m_done; }

    // The page opened: the camera starts.
    Q_INVOKABLE void start();
    // The page closes, with or without a code: the camera stops and the scan is over.
    Q_INVOKABLE void close();
    Q_INVOKABLE void toggleTorch();
    Q_INVOKABLE void switchCamera();
    // The manual entry opens: the camera stops (a failure there changes nothing).
    Q_INVOKABLE void openManualEntry();
    // What the manual entry gave: a code ends the scan, blank resumes the camera.
    Q_INVOKABLE void finishManualEntry(const QString& text);
    // One detection's codes: the first not blank ends the scan, unless the
    // scan has ended or the manual entry is open.
    Q_INVOKABLE void detected(const QStringList& codes);

    Q_INVOKABLE QRectF frameRect(double width, double height) const;
    Q_INVOKABLE double cornerRadius(const QRectF& frame) const;
    Q_INVOKABLE double bracketLength(const QRectF& frame) const;

    // Frames the reader was too busy for (tests: the preview never waits).
    int droppedFrames() const { return m_decoder.droppedFrames(); }

signals:
    void stateChanged();
    void completed(const QString& code);

private:
    void complete(const QString& code);
    void frameArrived(const QImage& frame);

    std::unique_ptr<CameraSource> m_camera;
    FrameDecoder m_decoder;
    bool m_manualOpen = false;
    bool m_done = false;
};

}  // namespace ledgra
