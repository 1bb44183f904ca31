#pragma once

#include "core/auth/auth_notifier.h"
#include "core/business/business_type.h"
#include "core/pos/sale_posting.h"

namespace ledgra {

// Who acts on the cart, for which shop and when: the signed-in user (none
// when signed out), the given kind of shop or the application's own, now.
SaleContext cartActionContext(const AuthNotifier* auth, std::optional<BusinessType> businessType);

}  // namespace ledgra
