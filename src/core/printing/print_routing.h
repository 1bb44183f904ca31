#pragma once

#include "core/database/app_database.h"
#include "core/json/ordered_json.h"
#include "receipt_data.h"

#include <QJsonObject>

namespace ledgra {

// One configured printer, stored as an object in printers_json.
struct PosPrinterProfile {
    QString id;
    QString name;
    QString url;  // the operating system's name or address of the printer
    QString role = QStringLiteral("cashier");
    QString paperSize = QStringLiteral("80mm");
    std::int64_t copies = 1;
    bool enabled = true;
    bool operator==(const PosPrinterProfile&) const = default;

    static PosPrinterProfile fromJson(const QJsonObject& json);
    // The seven keys in the order of the fields above.
    json::OrderedJson toJson() const;
    static QString roleLabel(const QString& role);
};

// The printing settings: profiles, receipt printers and category routes.
struct PrintRoutingSettings {
    QString defaultPaperSize = QStringLiteral("80mm");
    bool autoPrintReceipt = true;
    bool kitchenPrintEnabled = true;
    bool fallbackSystemPrint = false;  // the print dialog when no receipt printer is set
    std::int64_t printCopies = 1;
    ReceiptPrintOptions receiptOptions = ReceiptPrintOptions::defaults();
    std::vector<PosPrinterProfile> printers;
    QStringList receiptPrinterIds;
    QMap<std::int64_t, QStringList> categoryPrinterRoutes;
    bool operator==(const PrintRoutingSettings&) const = default;

    static PrintRoutingSettings fromSettings(const SettingsMap& stored);
    static PrintRoutingSettings load(AppDatabase& db);
    void save(AppDatabase& db) const;
    // Every key this value is stored under, with its text.
    SettingsChanges changes() const;

    std::optional<PosPrinterProfile> printerById(const QString& id) const;
    // The enabled profiles named by receiptPrinterIds, in that order.
    std::vector<PosPrinterProfile> receiptPrinters() const;
};

}  // namespace ledgra
