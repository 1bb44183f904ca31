#pragma once

#include "printing_service.h"

namespace ledgra {

// The printing service of the running application: the operating system's
// print service, with the print dialog the application window supplies.
PrintingService& appPrintingService();

}  // namespace ledgra
