#pragma once

#include "core/business/business_type.h"
#include "core/database/app_database.h"

namespace ledgra {

enum class PosDeviceMode { primary, secondary };

struct BusinessSetupStatus {
    bool completed = false;
    std::optional<BusinessType> businessType;
    bool operator==(const BusinessSetupStatus&) const = default;
};

struct DeviceSetupStatus {
    bool completed = false;
    PosDeviceMode mode = PosDeviceMode::primary;
    QString primaryHost;
    QString primaryPort = QStringLiteral("8787");
    bool syncEnabled = false;
    bool operator==(const DeviceSetupStatus&) const = default;
};

// The two first-run gates of start-up.
class SetupStatusService {
public:
    // May write "business_type" and "setup_completed" for files that predate
    // the first-run flow (they already have products).
    static BusinessSetupStatus businessSetupStatus(AppDatabase& db);
    static DeviceSetupStatus deviceSetupStatus(AppDatabase& db);
};

// The current type: the completed setup's type, retail otherwise.
BusinessType currentBusinessType(const std::optional<BusinessSetupStatus>& status);

}  // namespace ledgra
