#pragma once

#include <QString>

namespace ledgra {

// Whether this device can take a picture. This build carries no camera
// capture, so it answers no and the screens leave their camera buttons out.
class CameraCapability {
public:
    static bool present() { return false; }
    static QString absentText() { return QStringLiteral("لا توجد كاميرا متاحة على هذا الجهاز"); }
};

}  // namespace ledgra
