/*
 * Builds a SaleContext from the signed-in user, the given or application-wide business type, and
 * the environment's current time.
 */
#include "cart_action_context.h"

#include "core/platform/app_environment.h"
#include "startup/app_bootstrap.h"

namespace ledgra {

SaleContext cartActionContext(const AuthNotifier* auth, std::optional<BusinessType> businessType) {
    SaleContext context;
    if (auth) {
        context.userId = auth->userId();
        // An empty user name leaves the context's userName as it was default-constructed.
        if (!auth->userName().isEmpty()) context.userName = auth->userName();
    }
    context.businessType = businessType ? *businessType : AppBootstrap::instance()->currentBusinessType();
    context.now = AppEnvironment::now();
    return context;
}

}  // namespace ledgra
