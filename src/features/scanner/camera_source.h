#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

namespace ledgra {

// The camera as the screens see it: a device that may be missing, starts and
// stops, may have a torch and more than one lens, shows its picture in a
// preview, hands frames for reading codes and takes still pictures. The
// application's camera is QtCameraSource (Qt Multimedia); tests put a source
// of their own in its place with overrideForTests.
class CameraSource : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the screens' view models")
    Q_PROPERTY(bool present READ present NOTIFY stateChanged)
    Q_PROPERTY(bool active READ active NOTIFY stateChanged)
    Q_PROPERTY(bool torchAvailable READ torchAvailable NOTIFY stateChanged)
    Q_PROPERTY(bool torchOn READ torchOn NOTIFY stateChanged)
    Q_PROPERTY(bool canSwitch READ canSwitch NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
public:
    using Factory = std::function<std::unique_ptr<CameraSource>()>;

    using QObject::QObject;

    // The device's camera (or the one a test put in its place).
    static std::unique_ptr<CameraSource> create();
    // Tests only: every later create() calls `factory`; an empty one restores the device's camera.
    static void overrideForTests(Factory factory);
    // Said where a screen needs a camera and the device has none.
    static QString absentText() { return QStringLiteral("لا توجد كاميرا على هذا الجهاز"); }
    // Said when the camera fails without a reason of its own (the cause goes to the log).
    static QString failedText() { return QStringLiteral("تعذر فتح الكاميرا"); }

    // Whether the device has a camera at all.
    virtual bool present() const = 0;
    virtual bool active() const = 0;
    virtual bool torchAvailable() const = 0;
    virtual bool torchOn() const = 0;
    // More than one camera to switch between.
    virtual bool canSwitch() const = 0;
    // Why the camera does not run: empty while it runs or has not been started.
    virtual QString errorText() const = 0;

    // The item the live picture goes to (a VideoOutput); null for none.
    Q_INVOKABLE virtual void setPreview(QObject* videoOutput) = 0;
    // Never throw: a failure shows in errorText and the screen stays usable.
    Q_INVOKABLE virtual void start() = 0;
    Q_INVOKABLE virtual void stop() = 0;
    Q_INVOKABLE virtual void toggleTorch() = 0;
    Q_INVOKABLE virtual void switchCamera() = 0;
    // A still picture: captured or captureFailed follows.
    Q_INVOKABLE virtual void capture() = 0;

    // Frames are turned into pictures for frameArrived only while someone
    // takes them: the reader closes this while it reads one.
    void setAcceptsFrames(bool accepts) { m_acceptsFrames = accepts; }
    bool acceptsFrames() const { return m_acceptsFrames; }

signals:
    void stateChanged();
    void frameArrived(const QImage& frame);
    void captured(const QImage& picture);
    void captureFailed(const QString& message);

private:
    bool m_acceptsFrames = true;
};

}  // namespace ledgra
