#pragma once

#include "core/business/starter_data_service.h"
#include "core/catalog/products_dao.h"
#include "printing/pdf_inspect.h"
#include "core/sales/cash_session_service.h"
#include "core/sales/cash_sessions_dao.h"
#include "core/pos/sale_posting.h"
#include "core/sales/invoices_dao.h"
#include "core/sales/orders_dao.h"
#include "core/settings/settings_dao.h"
#include "core/setup/device_setup.h"
#include "startup/app_bootstrap.h"

#include <QObject>
#include <QTcpServer>

namespace ledgra::test {

// What the sales screen's tests need and QML cannot do itself: products in
// the catalog and the run's cart, settings, and a look at the stored sales.
class QmlPosFixture : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Each test file starts on a new shop that has never been set up. This one
    // is past its first start, as the two setup screens leave it: this device
    // the main one and `businessType` ("restaurant", "grocery"...) chosen with
    // its starter data. False when the type is unknown or the shop is not ready.
    Q_INVOKABLE bool setUpShop(const QString& businessType) {
        AppBootstrap& app = *AppBootstrap::instance();
        const auto type = parseBusinessType(businessType);
        if (!type || app.database() == nullptr) return false;
        try {
            saveDeviceSetup(*app.database(), DeviceSetupForm{defaultDeviceName(PosDeviceMode::primary)});
            StarterDataService(*app.database()).completeBusinessSetup(*type);
        } catch (const std::exception& e) {
            qWarning() << "setting the test shop up failed:" << e.what();
            return false;
        }
        app.invalidateDeviceSetup();
        app.invalidateBusinessSetup();
        return app.stage() == AppBootstrap::Stage::Ready;
    }
    // A port of 127.0.0.1 that was free a moment ago, for a test that serves the catalog.
    Q_INVOKABLE QString freePort() {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return QString::number(probe.serverPort());
    }
    Q_INVOKABLE qint64 lastInvoiceId() {
        return AppBootstrap::instance()->database()->connection().queryInt("SELECT MAX(id) FROM invoices");
    }

    // A tracked product with a barcode, as the catalog screens would add it.
    Q_INVOKABLE qint64 addProduct(const QString& name, const QString& barcode, qint64 priceCents, qint64 stock) {
        const auto id = AppBootstrap::instance()->database()->productsDao().insertProduct(
            ProductsCompanion()
                .set(&Product::nameAr, name)
                .set(&Product::barcode, std::optional<QString>(barcode))
                .set(&Product::unitPrice, std::int64_t{priceCents})
                .set(&Product::stockQty, std::int64_t{stock})
                .set(&Product::trackStock, true));
        m_added.push_back(id);
        return id;
    }
    // The cashier's drawer is open, as the cash-session screen leaves it.
    Q_INVOKABLE void ensureOpenCashSession(qint64 userId) {
        auto& db = *AppBootstrap::instance()->database();
        if (!db.cashSessionsDao().hasOpenSessionForUser(userId)) CashSessionService(db).open(userId, "0");
    }
    Q_INVOKABLE qint64 stockOf(qint64 productId) {
        const auto product = AppBootstrap::instance()->database()->productsDao().getById(productId);
        return product ? product->stockQty : -1;
    }
    // Receipts go to the test print service's "PDF" queue, printed after each sale.
    Q_INVOKABLE void printReceiptsTo(const QString& queue) {
        setSetting("printers_json",
                   QStringLiteral(R"([{"id":"%1","name":"الكاشير","url":"%1","paperSize":"80mm","copies":1}])").arg(queue));
        setSetting("receipt_printer_ids", QStringLiteral(R"(["%1"])").arg(queue));
        setSetting("auto_print_after_sale", "true");
    }
    // The text of the documents handed to the print service since the last call.
    Q_INVOKABLE QStringList newPrintedTexts() {
        QStringList texts;
        const QStringList now = spooledDocuments();
        for (const auto& file : now)
            if (!m_spooled.contains(file)) texts << pdfText(file);
        m_spooled = now;
        return texts;
    }
    // The newest invoice's item names, "|"-joined in line order.
    Q_INVOKABLE QString lastInvoiceItems() {
        auto& conn = AppBootstrap::instance()->database()->connection();
        auto& st = conn.prepare(QStringLiteral(
            "SELECT group_concat(product_name_snapshot || ' x' || qty, '|') FROM (SELECT product_name_snapshot, qty "
            "FROM invoice_items WHERE invoice_id = (SELECT MAX(id) FROM invoices) ORDER BY id)"));
        st.bindAll({});
        const QString items = st.step() ? st.textValue(0) : QString();
        st.reset();
        return items;
    }
    Q_INVOKABLE QString lastInvoiceNumber() {
        auto& db = *AppBootstrap::instance()->database();
        const auto invoice = db.invoicesDao().getById(db.connection().queryInt("SELECT MAX(id) FROM invoices"));
        return invoice ? invoice->invoiceNumber : QString();
    }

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
    // products counts as a shop already set up, which the file's later tests must not see.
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
    // The stored product of that barcode as "name|unitPrice|barcode|stockQty|trackStock|isOffer"
    // ("" when none), so a screen's save can be compared with what was typed.
    Q_INVOKABLE QString productWithBarcode(const QString& barcode) {
        const auto found = AppBootstrap::instance()->database()->productsDao().withBarcodes({barcode});
        if (found.size() != 1) return found.empty() ? QString() : QStringLiteral("several");
        const Product& p = found.front();
        return QStringLiteral("%1|%2|%3|%4|%5|%6")
            .arg(p.nameAr)
            .arg(p.unitPrice)
            .arg(p.barcode.value_or(QString()))
            .arg(p.stockQty)
            .arg(p.trackStock ? 1 : 0)
            .arg(p.isOffer ? 1 : 0);
    }
    Q_INVOKABLE qint64 productIdWithBarcode(const QString& barcode) {
        const auto found = AppBootstrap::instance()->database()->productsDao().withBarcodes({barcode});
        return found.size() == 1 ? found.front().id : 0;
    }
    // Every product row ever written, deleted ones included.
    Q_INVOKABLE int productRowCount() {
        return static_cast<int>(
            AppBootstrap::instance()->database()->connection().queryInt("SELECT COUNT(*) FROM products"));
    }
    // A committed change to a product made elsewhere (another screen or device);
    // false when there is no such product.
    Q_INVOKABLE bool renameProduct(qint64 productId, const QString& name, qint64 priceCents) {
        auto& products = AppBootstrap::instance()->database()->productsDao();
        auto product = products.getById(productId);
        if (!product) return false;
        product->nameAr = name;
        product->unitPrice = priceCents;
        products.updateProduct(*product);
        return true;
    }
    // The stored components of an offer, "productId x qty" each, in stored order.
    Q_INVOKABLE QStringList offerComponents(qint64 offerId) {
        QStringList lines;
        for (const auto& line : AppBootstrap::instance()->database()->productsDao().getBundleLines(offerId))
            lines << QStringLiteral("%1 x%2").arg(line.item.productId).arg(line.item.qty);
        return lines;
    }
    // Deletes the products of these barcodes (written by an import under test).
    Q_INVOKABLE void removeProductsWithBarcodes(const QStringList& barcodes) {
        auto& products = AppBootstrap::instance()->database()->productsDao();
        for (auto product : products.withBarcodes(barcodes)) {
            product.isDeleted = true;
            products.updateProduct(product);
        }
    }
    // A cash sale of one new product, posted as the pay button posts it
    // (without printing) by the signed-in user; returns the product's id.
    Q_INVOKABLE qint64 postCashSale(const QString& name, qint64 priceCents, qint64 qty) {
        AppBootstrap& app = *AppBootstrap::instance();
        AppDatabase& db = *app.database();
        addToCart(name, priceCents, qty);
        const qint64 productId = m_added.back();
        PaymentInput cash{QStringLiteral("cash"), QString::number(priceCents * qty), {}, {}, {}, {}};
        SaleContext context{app.auth()->userId(), app.auth()->userName(), BusinessType::retail,
                            QDateTime::currentDateTime()};
        SalePostingService(db).completeSale(app.cart()->state(), PosSaleService::loadSettings(db), cash, context);
        app.cart()->clearCart();
        return productId;
    }
    Q_INVOKABLE QString invoiceStatus(const QString& number) {
        const auto invoice = AppBootstrap::instance()->database()->invoicesDao().getByNumber(number);
        return invoice ? invoice->status : QString();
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

    // Dining tables, as the table map adds them, and how held orders left them.
    Q_INVOKABLE qint64 addTable(const QString& name) {
        const auto id = AppBootstrap::instance()->database()->ordersDao().insertTable(
            DiningTablesCompanion().set(&DiningTable::name, name));
        m_tables.push_back(id);
        return id;
    }
    Q_INVOKABLE QString tableStatus(qint64 tableId) {
        for (const auto& table : AppBootstrap::instance()->database()->ordersDao().allTables())
            if (table.id == tableId) return table.status;
        return {};
    }
    // "status payment-method" of the invoice with that number, "" when none.
    Q_INVOKABLE QString invoiceState(const QString& number) {
        auto& conn = AppBootstrap::instance()->database()->connection();
        auto& st = conn.prepare(QStringLiteral(
            "SELECT status || ' ' || payment_method FROM invoices WHERE invoice_number = ? AND is_deleted = 0"));
        st.bindAll({number});
        const QString state = st.step() ? st.textValue(0) : QString();
        st.reset();
        return state;
    }
    // Marks the tables added here deleted, so later tests see the shop's own.
    Q_INVOKABLE void removeAddedTables() {
        auto& conn = AppBootstrap::instance()->database()->connection();
        for (const auto id : m_tables) conn.execute(QStringLiteral("UPDATE dining_tables SET is_deleted = 1 WHERE id = ?"), {id});
        m_tables.clear();
    }

private:
    std::vector<std::int64_t> m_added;
    std::vector<std::int64_t> m_tables;
    QStringList m_spooled = spooledDocuments();
};

}  // namespace ledgra::test
