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
    // The five roles in the order offered.
    static const QStringList& roles();
    // The Material icon of a role: a till, a cup, a bakery, a restaurant, a printer.
    static QString roleIcon(const QString& role);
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

    // Edits of the printing settings screen.
    // Adds the profile, or replaces the one with its id where it stands.
    void putPrinter(const PosPrinterProfile& printer);
    // Removes the profile and every mention of its id: receipts and routes
    // (a route left empty goes).
    void removePrinter(const QString& id);
    // Adds or removes an id of the receipt printers; ids stay unique, in the order chosen.
    void setReceiptPrinter(const QString& id, bool on);
    // Adds or removes a printer on a category's route; an emptied route goes.
    void setRoute(std::int64_t categoryId, const QString& printerId, bool on);
    // "manual_" and the time in microseconds: the id of a printer typed by
    // hand, never one the list already has (two typed in one moment differ).
    QString newManualPrinterId(const QDateTime& now) const;
    // The role a new printer starts with: the receipt's for the first one, the kitchen's after.
    QString newPrinterRole() const;
    // A shop without a kitchen: no kitchen printing and no routes.
    void dropKitchen();
};

}  // namespace ledgra
