#pragma once

#include "core/catalog/products_dao.h"
#include "core/sales/invoices_dao.h"
#include "core/settings/settings_dao.h"
#include "startup/app_bootstrap.h"

#include <QObject>

namespace ledgra::test {

// What the sales screen's tests need and QML cannot do itself: products in
// the catalog and the run's cart, settings, and a look at the stored sales.
class QmlPosFixture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    Q_INVOKABLE void addToCart(const QString& name, qint64 priceCents, qint64 qty) {
        AppBootstrap& app = *AppBootstrap::instance();
        const auto id = app.database()->productsDao().insertProduct(ProductsCompanion()
                                                                        .set(&Product::nameAr, name)
                                                                        .set(&Product::unitPrice, std::int64_t{priceCents})
                                                                        .set(&Product::stockQty, std::int64_t{100})
                                                                        .set(&Product::trackStock, true));
        m_added.push_back(id);
        app.cart()->addItem(CartItem::fromProduct(*app.database()->productsDao().getById(id)));
        app.cart()->updateQty(static_cast<int>(app.cart()->state().items.size()) - 1, qty);
    }
    // Deletes the products added here, as the shop would: a catalog with
    // products counts as a shop already set up, which later tests must not see.
    Q_INVOKABLE void removeAddedProducts() {
        auto& products = AppBootstrap::instance()->database()->productsDao();
        for (const auto id : m_added) {
            if (auto product = products.getById(id)) {
                product->isDeleted = true;
                products.updateProduct(*product);
            }
        }
        m_added.clear();
    }
    Q_INVOKABLE void setSetting(const QString& key, const QString& value) {
        AppBootstrap::instance()->database()->settingsDao().setValues({{key, value}});
    }
    Q_INVOKABLE int invoiceCount() {
        return static_cast<int>(
            AppBootstrap::instance()->database()->connection().queryInt("SELECT COUNT(*) FROM invoices"));
    }
    // "method total paid change" of the newest invoice.
    Q_INVOKABLE QString lastInvoice() {
        auto& db = *AppBootstrap::instance()->database();
        const auto id = db.connection().queryInt("SELECT MAX(id) FROM invoices");
        const auto invoice = db.invoicesDao().getById(id);
        if (!invoice) return {};
        return QStringLiteral("%1 %2 %3 %4")
            .arg(invoice->paymentMethod)
            .arg(invoice->total)
            .arg(invoice->paidAmount)
            .arg(invoice->changeAmount);
    }

private:
    std::vector<std::int64_t> m_added;
};

}  // namespace ledgra::test
