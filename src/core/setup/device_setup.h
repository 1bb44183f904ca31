#pragma once

#include "setup_status.h"

namespace ledgra {

struct DeviceSetupForm {
    QString deviceName;
    PosDeviceMode mode = PosDeviceMode::primary;
    bool offlineQueueEnabled = true;
    QString host;
    QString port;
    bool syncEnabled = true;
};

QString defaultDeviceName(PosDeviceMode mode);  // الجهاز الرئيسي / جهاز مصاحب

// Stores the device setup (one transaction) and returns the status the rest
// of the system uses: trimmed host, port "8787" when empty, completed.
DeviceSetupStatus saveDeviceSetup(AppDatabase& db, const DeviceSetupForm& form);

}  // namespace ledgra
