#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QStringList>
#include <QThreadPool>

namespace ledgra {

// Reads camera frames on a worker of its own, one at a time: a frame that
// arrives while another is being read is dropped, so a slow read never
// queues frames nor holds up the preview. The outcome of each read arrives
// on the thread that owns this object.
class FrameDecoder : public QObject {
    Q_OBJECT
public:
    explicit FrameDecoder(QObject* parent = nullptr);
    ~FrameDecoder() override;

    bool busy() const { return m_busy; }
    // Starts reading `frame` unless a read is under way; false when dropped.
    bool submit(const QImage& frame);
    // Frames dropped because a read was under way.
    int droppedFrames() const { return m_dropped; }

signals:
    void busyChanged(bool busy);
    // Every read, with the codes found (none for a frame without a code).
    void decoded(const QStringList& codes);

private:
    QThreadPool m_pool;
    QFutureWatcher<QStringList> m_watcher;
    // Until the outcome is delivered, not merely computed: a new read started
    // in between would replace the watcher's future and lose its codes.
    bool m_busy = false;
    int m_dropped = 0;
};

}  // namespace ledgra
