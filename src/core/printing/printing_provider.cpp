/*
 * Function-local statics build the output and the service once, on first call.
 */
#include "printing_provider.h"

namespace ledgra {

PrintingService& appPrintingService() {
    static SystemPrintOutput output;
    static PrintingService service(output);
    return service;
}

}  // namespace ledgra
