#pragma once

#include "core/catalog/products_dao.h"
#include "core/database/database_provider.h"

#include <QObject>

namespace ledgra::test {

// Lets a QML test put its own products into the shared test database.
class QmlTestCatalog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE qint64 addProduct(const QString& name, const QString& barcode, qint64 priceCents, qint64 stock) {
        return DatabaseProvider::require().productsDao().insertProduct(
            ProductsCompanion()
                .set(&Product::nameAr, name)
                .set(&Product::barcode, std::optional<QString>(barcode))
                .set(&Product::unitPrice, std::int64_t{priceCents})
                .set(&Product::stockQty, std::int64_t{stock}));
    }
};

}  // namespace ledgra::test
