/*
 * Reads frames with BarcodeDecoder on a pool of one thread through a single watcher: submit starts
 * a read only when none is pending, and the watcher's finished handler clears the busy flag before
 * it emits decoded.
 */
#include "core/scanning/frame_decoder.h"

#include "core/scanning/barcode_decoder.h"

#include <QtConcurrent/QtConcurrentRun>

namespace ledgra {

FrameDecoder::FrameDecoder(QObject* parent) : QObject(parent) {
    m_pool.setMaxThreadCount(1);
    connect(&m_watcher, &QFutureWatcher<QStringList>::finished, this, [this] {
        const QStringList codes = m_watcher.future().result();
        // The flag is cleared before emitting, so a slot that calls submit from decoded is not
        // dropped.
        m_busy = false;
        emit busyChanged(false);
        emit decoded(codes);
    });
}

FrameDecoder::~FrameDecoder() {
    // A read still running finishes before the pool goes; its outcome is not wanted.
    m_watcher.disconnect(this);
    m_pool.waitForDone();
}

bool FrameDecoder::submit(const QImage& frame) {
    if (busy()) {
        ++m_dropped;
        return false;
    }
    m_busy = true;
    m_watcher.setFuture(QtConcurrent::run(&m_pool, [frame] { return BarcodeDecoder::decode(frame); }));
    emit busyChanged(true);
    return true;
}

}  // namespace ledgra
