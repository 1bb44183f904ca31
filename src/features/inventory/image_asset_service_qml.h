#pragma once

#include "core/media/image_asset_service.h"

#include <QQmlEngine>

namespace ledgra {

// The picture store, created by the screens that pick pictures.
struct ImageAssetServiceForeign {
    Q_GADGET
    QML_FOREIGN(ledgra::ImageAssetService)
    QML_NAMED_ELEMENT(ImageAssetService)
};

}  // namespace ledgra
