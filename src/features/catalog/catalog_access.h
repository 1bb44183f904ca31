#pragma once

#include "features/common/view_model_support.h"

namespace ledgra::catalog_access {

// What the screens show; the catalog's services check the same table again
// against the role as stored.
inline bool mayEditVariants(const ActingUser& user) {
    return user.may(Permission::manageCatalog);
}
inline bool mayEditCategories(const ActingUser& user) {
    return user.may(Permission::manageCatalog);
}
inline QString variantsRefusal() {
    return QStringLiteral("ليست لديك صلاحية تعديل المتغيرات");
}
inline QString categoriesRefusal() {
    return QStringLiteral("ليست لديك صلاحية تعديل الفئات");
}

}  // namespace ledgra::catalog_access
