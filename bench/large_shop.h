#pragma once

// A large shop on the real schema, generated once from a fixed seed and cached
// under the build folder: 100,000 products, 20,000 customers, 1,000,000
// invoices over three years. The benchmarks read a working copy of it.

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace ledgra::bench {

struct LargeShopShape {
    int products = 100'000;
    int categories = 300;
    int customers = 20'000;
    int invoices = 1'000'000;
    int users = 5;
    int days = 3 * 365;
};

// The day the generated history ends (its sessions are still open).
QDate largeShopLastDay();

// The cached file for `shape`, generated first when missing. `folder` holds it.
QString ensureLargeShop(const QString& folder, const LargeShopShape& shape = {});

// The shape benchmarks use; TALLYRA_BENCH_SHOP_DIVISOR above 1 shrinks it for a quick try.
LargeShopShape benchShopShape();
// TALLYRA_BENCH_DATA, else "bench-data" beside the build folder.
QString benchDataFolder();
// A fresh copy of the cached shop, named `fileName` in the data folder, for
// benchmarks that write: the cached file itself never changes.
QString largeShopWorkingCopy(const QString& fileName);

// Writes the shop into a new file at `path` (replaced when present).
void generateLargeShop(const QString& path, const LargeShopShape& shape);

// The barcode of product number `index` (0-based): 8 to 13 digits, unique.
QString largeShopBarcode(int index);
// What a cashier types into the sales screen's search of this shop.
const QStringList& largeShopSearchTexts();
// The SKU of variant number `index` of the products that carry one.
QString largeShopSku(int index);

}  // namespace ledgra::bench
