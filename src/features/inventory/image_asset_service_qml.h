#pragma once

#include "core/media/image_asset_service.h"
#include "core/platform/camera_capability.h"

#include <QQmlEngine>

namespace ledgra {

// The picture store, created by the screens that pick pictures.
struct ImageAssetServiceForeign {
    Q_GADGET
    QML_FOREIGN(ledgra::ImageAssetService)
    QML_NAMED_ELEMENT(ImageAssetService)
};

// Whether the device has a camera to take a picture with.
class CameraInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool present READ present CONSTANT)
    Q_PROPERTY(QString absentText READ absentText CONSTANT)
public:
    using QObject::QObject;
    static bool present() { return CameraCapability::present(); }
    static QString absentText() { return CameraCapability::absentText(); }
};

}  // namespace ledgra
