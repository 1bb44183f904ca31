/*
 * Runs a single scan. Camera frames go to the decoder, decoded codes come back through detected,
 * and the first usable code ends the scan through complete. Two flags gate every path: m_done
 * stops the page for good, and m_manualOpen stops the camera path while codes are typed. The
 * decoder's busy signal switches off frame delivery on the camera while it reads a frame.
 */
#include "barcode_scanner_view_model.h"

#include "core/scanning/scan_rules.h"

namespace ledgra {

BarcodeScannerViewModel::BarcodeScannerViewModel(QObject* parent)
    : QObject(parent), m_camera(CameraSource::create()) {
    // Every property uses stateChanged, so a camera state change refreshes them all.
    connect(m_camera.get(), &CameraSource::stateChanged, this, &BarcodeScannerViewModel::stateChanged);
    connect(m_camera.get(), &CameraSource::frameArrived, this, &BarcodeScannerViewModel::frameArrived);
    // While a frame is read the camera does not even turn frames into pictures.
    connect(&m_decoder, &FrameDecoder::busyChanged, this, [this](bool busy) { m_camera->setAcceptsFrames(!busy); });
    connect(&m_decoder, &FrameDecoder::decoded, this, &BarcodeScannerViewModel::detected);
}

QString BarcodeScannerViewModel::problemText() const {
    if (!m_camera->present()) return CameraSource::absentText();
    return m_camera->errorText();
}

QString BarcodeScannerViewModel::torchTip() const {
    using scanning::TorchState;
    if (!m_camera->torchAvailable()) return scanning::torchTip(TorchState::unavailable);
    return scanning::torchTip(m_camera->torchOn() ? TorchState::on : TorchState::off);
}

// The torch can be used only while the camera is running and has one.
bool BarcodeScannerViewModel::torchEnabled() const { return m_camera->active() && m_camera->torchAvailable(); }

void BarcodeScannerViewModel::start() {
    // A finished scan or an open manual entry keeps the camera off.
    if (m_done || m_manualOpen) return;
    m_camera->start();
}

void BarcodeScannerViewModel::close() {
    // Nothing more comes from a closed page, not even a manual entry closed with it.
    m_done = true;
    m_camera->stop();
    emit stateChanged();
}

void BarcodeScannerViewModel::toggleTorch() {
    if (m_camera->active()) m_camera->toggleTorch();
}

void BarcodeScannerViewModel::switchCamera() { m_camera->switchCamera(); }

void BarcodeScannerViewModel::openManualEntry() {
    if (m_done) return;
    m_manualOpen = true;
    m_camera->stop();
    emit stateChanged();
}

void BarcodeScannerViewModel::finishManualEntry(const QString& text) {
    if (m_done) return;
    m_manualOpen = false;
    emit stateChanged();
    // A code returns through complete at once, so the camera is restarted only when the typed text
    // gave no code.
    if (const auto code = scanning::firstCode({text})) return complete(*code);
    m_camera->start();
}

void BarcodeScannerViewModel::detected(const QStringList& codes) {
    // Detections that arrive after the scan ended or while typing are dropped. Since complete is
    // reached only through here and finishManualEntry, completed fires at most once.
    if (m_done || m_manualOpen) return;
    if (const auto code = scanning::firstCode(codes)) complete(*code);
}

void BarcodeScannerViewModel::frameArrived(const QImage& frame) {
    // Frames are dropped under the same conditions, so the decoder gets no new work once the scan
    // is over or paused.
    if (m_done || m_manualOpen) return;
    m_decoder.submit(frame);
}

void BarcodeScannerViewModel::complete(const QString& code) {
    // m_done is set before the signals, so any handler of completed already finds the scan over.
    m_done = true;
    m_camera->stop();
    emit stateChanged();
    emit completed(code);
}

QRectF BarcodeScannerViewModel::frameRect(double width, double height) const {
    return scanning::frameRect(width, height);
}

double BarcodeScannerViewModel::cornerRadius(const QRectF& frame) const { return scanning::frameCornerRadius(frame); }

double BarcodeScannerViewModel::bracketLength(const QRectF& frame) const { return scanning::bracketLength(frame); }

}  // namespace ledgra
