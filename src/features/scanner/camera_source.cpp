/*
 * Hands out the screens' camera: whatever a test's factory makes once one is set, else a
 * QtCameraSource.
 */
#include "camera_source.h"

#include "qt_camera_source.h"

namespace ledgra {

namespace {
CameraSource::Factory& factoryOverride() {
    // Empty until a test sets one, so create() falls through to the device's camera.
    static CameraSource::Factory factory;
    return factory;
}
}  // namespace

std::unique_ptr<CameraSource> CameraSource::create() {
    if (factoryOverride()) return factoryOverride()();
    return std::make_unique<QtCameraSource>();
}

void CameraSource::overrideForTests(Factory factory) { factoryOverride() = std::move(factory); }

}  // namespace ledgra
