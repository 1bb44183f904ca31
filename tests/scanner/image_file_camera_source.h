/*
 * Implements every CameraSource override over images loaded once at construction, so view models
 * and screens can be tested without a device. Only start and stop change whether the source is
 * active, and each emits stateChanged. The timer's feed and capture read the same frame list. The
 * torch answers depend on the source being active. The starts, stops and framesOffered counters
 * are public so tests can read them.
 */
#pragma once

#include "camera_source.h"

#include <QImage>
#include <QStringList>
#include <QTimer>

namespace ledgra::test {

// A camera for tests: image files played as frames, one every few
// milliseconds while it runs and the reader takes frames, again from the first
// after the last. `present` false plays a device without a camera.
class ImageFileCameraSource : public CameraSource {
    Q_OBJECT
public:
    explicit ImageFileCameraSource(const QStringList& files, bool present = true, bool torch = false)
        : m_present(present), m_torchAvailable(torch) {
        // A file that fails to load still adds a null QImage, which is played like any other
        // frame.
        for (const QString& file : files) m_frames << QImage(file);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, &ImageFileCameraSource::feed);
    }

    bool present() const override { return m_present; }
    bool active() const override { return m_active; }
    // The torch is reported only while the source runs, so a view model sees it as unavailable
    // before start, even when torch was passed as true.
    bool torchAvailable() const override { return m_active && m_torchAvailable; }
    bool torchOn() const override { return torchAvailable() && m_torchOn; }
    bool canSwitch() const override { return false; }
    QString errorText() const override { return m_error; }

    void setPreview(QObject*) override {}
    void start() override {
        ++starts;
        // An absent camera records the shared absent text as its error and stays inactive, so the
        // timer never starts and no frame is fed.
        m_error = m_present ? QString() : absentText();
        m_active = m_present;
        if (m_active) m_timer.start();
        emit stateChanged();
    }
    void stop() override {
        ++stops;
        m_active = false;
        m_timer.stop();
        emit stateChanged();
    }
    void toggleTorch() override {
        if (!torchAvailable()) return;
        m_torchOn = !m_torchOn;
        emit stateChanged();
    }
    void switchCamera() override {}
    void capture() override {
        // Fails instead of staying silent when the source is stopped or has no images, so each
        // call emits exactly one of the two signals.
        if (!m_active || m_frames.isEmpty()) return emit captureFailed(QStringLiteral("الكاميرا غير جاهزة بعد"));
        emit captured(m_frames.first());
    }

    int starts = 0;
    int stops = 0;
    int framesOffered = 0;

private:
    void feed() {
        // While the reader declines frames, ticks pass without counting, so framesOffered counts
        // only the frames actually emitted.
        if (m_frames.isEmpty() || !acceptsFrames()) return;
        ++framesOffered;
        emit frameArrived(m_frames.at(m_next));
        // With three files, m_next goes 0, 1, 2, 0, … and the list replays.
        m_next = (m_next + 1) % m_frames.size();
    }

    QList<QImage> m_frames;
    QTimer m_timer;
    QString m_error;
    int m_next = 0;
    bool m_present;
    bool m_active = false;
    bool m_torchAvailable;
    bool m_torchOn = false;
};

}  // namespace ledgra::test
