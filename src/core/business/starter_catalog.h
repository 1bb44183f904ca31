#pragma once

#include "business_type.h"

#include <QString>
#include <vector>

namespace ledgra::starter {

struct StarterCategory {
    QString name;
    QString icon;   // Material icon name, stored as text
    QString color;  // #RRGGBB
    int sortOrder;
};

struct StarterProduct {
    QString name;
    QString barcode;
    QString categoryName;
    double price;  // currency units
    double cost;
    int stock;
    int minStock;
    bool trackStock;
    bool hasVariants;
    QString notes;
};

struct StarterCatalog {
    BusinessType type;
    std::vector<StarterCategory> categories;
    std::vector<StarterProduct> products;
};

struct StarterTable {
    QString name;
    int seats;
    QString section;
};

struct DefaultPrintTemplate {
    QString name;
    QString paperSize;
    QString header;
    QString footer;
    bool showLogo;
    bool showTax;
    bool showBarcode;
    bool isDefault;
};

// Starter categories and products of each business type, in enumeration order.
const std::vector<StarterCatalog>& starterCatalogs();
const StarterCatalog& starterCatalogFor(BusinessType type);

// The restaurant's starter offer and its components (by barcode).
inline const QString kStarterOfferBarcode = QStringLiteral("RSTOFFER001");
inline const QString kStarterOfferName = QStringLiteral("عرض الحريفة");
inline const QString kStarterOfferNotes = QStringLiteral("وجبة + ساندوتش + مشروب بسعر ثابت");
inline constexpr double kStarterOfferPrice = 100.00;
inline constexpr double kStarterOfferCost = 55.00;
const QStringList& starterOfferComponentBarcodes();  // first one also gives the offer's category

const std::vector<StarterTable>& starterDiningTables();
const std::vector<DefaultPrintTemplate>& defaultPrintTemplates();

// Barcodes of products left by earlier grocery starter data.
const QStringList& retiredGroceryBarcodes();
// Names of categories left by earlier grocery starter data.
const QStringList& retiredGroceryCategoryNames();

}  // namespace ledgra::starter
