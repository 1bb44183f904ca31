#pragma once

#include "camera_source.h"

#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace ledgra {

// Takes one picture with the camera for a form: the picture is written to a
// file of its own (pictureTaken) that the form hands to the picture store as
// it would a chosen file. The file lives as long as this object.
class CameraCaptureViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ledgra::CameraSource* camera READ camera CONSTANT)
    Q_PROPERTY(QString problemText READ problemText NOTIFY stateChanged)
    Q_PROPERTY(bool capturing READ capturing NOTIFY stateChanged)
public:
    explicit CameraCaptureViewModel(QObject* parent = nullptr);

    CameraSource* camera() const { return m_camera.get(); }
    QString problemText() const;
    bool capturing() const { return m_capturing; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void close();
    // Takes the picture: pictureTaken or failed follows.
    Q_INVOKABLE void capture();

signals:
    void stateChanged();
    void pictureTaken(const QUrl& fileUrl);
    void failed(const QString& message);

private:
    void keep(const QImage& picture);
    void refuse(const QString& message);

    std::unique_ptr<CameraSource> m_camera;
    QTemporaryDir m_dir;
    int m_taken = 0;
    bool m_capturing = false;
};

// Whether the device has a camera, for the screens that offer to take a picture.
class CameraInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool present READ present NOTIFY presentChanged)
    Q_PROPERTY(QString absentText READ absentText CONSTANT)
public:
    explicit CameraInfo(QObject* parent = nullptr);
    bool present() const { return m_source->present(); }
    static QString absentText() { return CameraSource::absentText(); }

signals:
    void presentChanged();

private:
    std::unique_ptr<CameraSource> m_source;
};

}  // namespace ledgra
