/*
 * Maps a category's stored icon key to the Material icon drawn for it. A few related keys are
 * folded onto one icon, and any key not in the table gets the generic "category" icon.
 */
#include "category_icon.h"

#include <QHash>

namespace ledgra {

QString categoryIconFor(const QString& key) {
    // Built once, on the first call. "local_drink" shows as "local_cafe", "fastfood" as
    // "lunch_dining" and "styler" as "checkroom"; the other keys show as themselves.
    static const QHash<QString, QString> icons{
        {QStringLiteral("local_cafe"), QStringLiteral("local_cafe")},
        {QStringLiteral("local_drink"), QStringLiteral("local_cafe")},
        {QStringLiteral("restaurant"), QStringLiteral("restaurant")},
        {QStringLiteral("lunch_dining"), QStringLiteral("lunch_dining")},
        {QStringLiteral("fastfood"), QStringLiteral("lunch_dining")},
        {QStringLiteral("bakery_dining"), QStringLiteral("bakery_dining")},
        {QStringLiteral("cake"), QStringLiteral("cake")},
        {QStringLiteral("storefront"), QStringLiteral("storefront")},
        {QStringLiteral("checkroom"), QStringLiteral("checkroom")},
        {QStringLiteral("styler"), QStringLiteral("checkroom")},
        {QStringLiteral("fitness_center"), QStringLiteral("fitness_center")},
        {QStringLiteral("medication"), QStringLiteral("medication")},
        {QStringLiteral("spa"), QStringLiteral("spa")},
    };
    return icons.value(key, QStringLiteral("category"));
}

}  // namespace ledgra
