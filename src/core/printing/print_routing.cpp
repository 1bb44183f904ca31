/*
 * Converts the printing settings between the stored key/text map and typed values, and edits them
 * for the settings screen. fromSettings reads the switches through SettingsReader and parses three
 * JSON texts: the printer profiles, the receipt printer ids and the per-category routes. It drops
 * entries it cannot use rather than failing. changes writes every field back as text under its
 * key, and save passes those to the settings DAO. Printers are referred to by id elsewhere, so the
 * editing methods keep receipt ids and routes consistent with the profile list.
 */
#include "print_routing.h"

#include "core/settings/setting_keys.h"
#include "core/settings/settings_dao.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace ledgra {

namespace {
// Renders a JSON scalar as text, so an id stored as a number or as a string compares alike. Whole
// numbers under 1e15 lose their decimal part: 3.0 becomes "3" and 2.5 stays "2.5". Arrays, objects
// and null give an empty string.
QString textOf(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) {
        const double d = v.toDouble();
        return d == std::floor(d) && std::fabs(d) < 1e15 ? QString::number(static_cast<qint64>(d)) : QString::number(d);
    }
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}
// Keeps first occurrences in order after conversion: ["a", 1, "1"] gives ["a", "1"], since 1 and
// "1" have the same text.
QStringList uniqueTexts(const QJsonArray& array) {
    QStringList out;
    for (const auto& v : array) {
        const QString t = textOf(v);
        if (!out.contains(t)) out << t;
    }
    return out;
}
}  // namespace

PosPrinterProfile PosPrinterProfile::fromJson(const QJsonObject& json) {
    PosPrinterProfile p;
    p.url = json.contains("url") ? textOf(json.value("url")) : QString();
    const QString id = textOf(json.value("id"));
    const QString name = textOf(json.value("name"));
    // A blank id or name falls back to the url, so a profile saved with only a url still has an id
    // to route by. A non-blank id is kept with its spacing.
    p.id = id.trimmed().isEmpty() ? p.url : id;
    p.name = name.trimmed().isEmpty() ? p.url : name;
    if (json.contains("role")) p.role = textOf(json.value("role"));
    if (json.contains("paperSize")) p.paperSize = textOf(json.value("paperSize"));
    bool ok = false;
    // copies may be a number or a numeric string. A missing key or text that is not an integer,
    // such as "2.5", gives 1.
    const qlonglong copies = textOf(json.value("copies")).toLongLong(&ok);
    p.copies = ok ? copies : 1;
    // Only an explicit JSON false disables a printer; a missing or non-boolean value leaves it
    // enabled.
    p.enabled = !(json.value("enabled").isBool() && !json.value("enabled").toBool());
    return p;
}

json::OrderedJson PosPrinterProfile::toJson() const {
    return json::OrderedJson::object()
        .set("id", id)
        .set("name", name)
        .set("url", url)
        .set("role", role)
        .set("paperSize", paperSize)
        .set("copies", static_cast<qint64>(copies))
        .set("enabled", enabled);
}

// Any role not listed, including "other", gets the last label; roleIcon falls back the same way.
QString PosPrinterProfile::roleLabel(const QString& role) {
    if (role == QStringLiteral("cashier")) return QStringLiteral("كاشير / فاتورة العميل");
    if (role == QStringLiteral("kitchen")) return QStringLiteral("مطبخ");
    if (role == QStringLiteral("drinks")) return QStringLiteral("مشروبات / بار");
    if (role == QStringLiteral("pastry")) return QStringLiteral("معجنات");
    return QStringLiteral("أخرى");
}

const QStringList& PosPrinterProfile::roles() {
    static const QStringList all{QStringLiteral("cashier"), QStringLiteral("kitchen"), QStringLiteral("drinks"),
                                 QStringLiteral("pastry"), QStringLiteral("other")};
    return all;
}

QString PosPrinterProfile::roleIcon(const QString& role) {
    if (role == QStringLiteral("cashier")) return QStringLiteral("point_of_sale");
    if (role == QStringLiteral("drinks")) return QStringLiteral("local_cafe");
    if (role == QStringLiteral("pastry")) return QStringLiteral("bakery_dining");
    if (role == QStringLiteral("kitchen")) return QStringLiteral("restaurant");
    return QStringLiteral("print");
}

PrintRoutingSettings PrintRoutingSettings::fromSettings(const SettingsMap& stored) {
    const SettingsReader reader(stored);
    PrintRoutingSettings s;
    s.defaultPaperSize = reader.defaultPaperSize();
    // The printer switches are read here and nowhere else.
    s.autoPrintReceipt = reader.boolOr(keys::autoPrintAfterSale, true);
    s.kitchenPrintEnabled = reader.boolOr(keys::kitchenPrintEnabled, true);
    // Off unless a shop chose it: the dialog before every receipt invites a
    // receipt sent to whichever printer the dialog happens to offer first.
    s.fallbackSystemPrint = reader.boolOr(keys::fallbackSystemPrint, false);
    s.printCopies = reader.printCopies();
    s.receiptOptions = ReceiptPrintOptions::fromSettings(reader);

    // Text that is not a JSON array leaves the list empty. Profiles whose url is blank are
    // skipped, since there is nothing to print to.
    const QJsonDocument printers = QJsonDocument::fromJson(stored.value(keys::printersJson).toUtf8());
    if (printers.isArray())
        for (const auto& v : printers.array())
            if (v.isObject()) {
                auto p = PosPrinterProfile::fromJson(v.toObject());
                if (!p.url.trimmed().isEmpty()) s.printers.push_back(std::move(p));
            }
    const QJsonDocument ids = QJsonDocument::fromJson(stored.value(keys::receiptPrinterIds).toUtf8());
    if (ids.isArray()) s.receiptPrinterIds = uniqueTexts(ids.array());
    const QJsonDocument routes = QJsonDocument::fromJson(stored.value(keys::categoryPrinterRoutes).toUtf8());
    if (routes.isObject()) {
        const QJsonObject obj = routes.object();
        for (auto it = obj.begin(); it != obj.end(); ++it) {
            bool ok = false;
            // Route keys are category ids written as text. A non-numeric, zero or negative key, or
            // a route with no ids, is skipped.
            const qlonglong category = it.key().toLongLong(&ok);
            const QStringList list = it.value().isArray() ? uniqueTexts(it.value().toArray()) : QStringList();
            if (ok && category > 0 && !list.isEmpty()) s.categoryPrinterRoutes.insert(category, list);
        }
    }
    return s;
}

PrintRoutingSettings PrintRoutingSettings::load(AppDatabase& db) {
    return fromSettings(db.settingsDao().getAll());
}

void PrintRoutingSettings::save(AppDatabase& db) const {
    db.settingsDao().writeValues(changes());
}

SettingsChanges PrintRoutingSettings::changes() const {
    // Profiles go through OrderedJson so each one keeps toJson's key order; the other JSON values
    // are written in QJsonDocument's compact form.
    auto printersJson = json::OrderedJson::array();
    for (const auto& p : printers) printersJson.append(p.toJson());
    QJsonObject routes;
    for (auto it = categoryPrinterRoutes.cbegin(); it != categoryPrinterRoutes.cend(); ++it)
        routes.insert(QString::number(it.key()), QJsonArray::fromStringList(it.value()));
    QJsonObject visible;
    // Every known field is written with an explicit visibility, plus the QR switch, rather than
    // only the changed ones.
    for (const auto& k : ReceiptPrintOptions::fieldKeys()) visible.insert(k, receiptOptions.isVisible(k));
    visible.insert(ReceiptPrintOptions::qrCodeKey(), receiptOptions.qrCode);
    auto compact = [](const auto& json) {
        return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    };
    auto b = [](bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); };
    return {
        {keys::defaultPaperSize, defaultPaperSize},
        {keys::autoPrintAfterSale, b(autoPrintReceipt)},
        {keys::kitchenPrintEnabled, b(kitchenPrintEnabled)},
        {keys::fallbackSystemPrint, b(fallbackSystemPrint)},
        {keys::printCopies, QString::number(printCopies)},
        {keys::receiptFontSize, QString::number(receiptOptions.fontSize, 'f', 1)},
        {keys::receiptLogoPosition, receiptOptions.logoPosition},
        {keys::receiptVisibleFields, compact(visible)},
        {keys::printersJson, QString::fromUtf8(printersJson.toCompactJson())},
        {keys::receiptPrinterIds, compact(QJsonArray::fromStringList(receiptPrinterIds))},
        {keys::categoryPrinterRoutes, compact(routes)},
    };
}

std::optional<PosPrinterProfile> PrintRoutingSettings::printerById(const QString& id) const {
    // First profile with that id wins; the result is a copy, so editing it does not change the
    // list.
    for (const auto& p : printers)
        if (p.id == id) return p;
    return std::nullopt;
}

std::vector<PosPrinterProfile> PrintRoutingSettings::receiptPrinters() const {
    std::vector<PosPrinterProfile> out;
    for (const auto& id : receiptPrinterIds)
        if (auto p = printerById(id); p && p->enabled) out.push_back(*p);
    return out;
}

void PrintRoutingSettings::putPrinter(const PosPrinterProfile& printer) {
    auto it = std::find_if(printers.begin(), printers.end(), [&](const auto& p) { return p.id == printer.id; });
    if (it == printers.end())
        printers.push_back(printer);
    else
        *it = printer;
}

void PrintRoutingSettings::removePrinter(const QString& id) {
    std::erase_if(printers, [&](const auto& p) { return p.id == id; });
    receiptPrinterIds.removeAll(id);
    // erase returns the following iterator, so the loop advances itself only when it keeps the
    // route.
    for (auto it = categoryPrinterRoutes.begin(); it != categoryPrinterRoutes.end();) {
        it->removeAll(id);
        it = it->isEmpty() ? categoryPrinterRoutes.erase(it) : std::next(it);
    }
}

void PrintRoutingSettings::setReceiptPrinter(const QString& id, bool on) {
    if (!on)
        receiptPrinterIds.removeAll(id);
    else if (!receiptPrinterIds.contains(id))
        receiptPrinterIds << id;
}

void PrintRoutingSettings::setRoute(std::int64_t categoryId, const QString& printerId, bool on) {
    // value() gives an empty list for a category without a route, so turning on its first printer
    // creates the route.
    QStringList route = categoryPrinterRoutes.value(categoryId);
    if (!on)
        route.removeAll(printerId);
    else if (!route.contains(printerId))
        route << printerId;
    if (route.isEmpty())
        categoryPrinterRoutes.remove(categoryId);
    else
        categoryPrinterRoutes.insert(categoryId, route);
}

QString PrintRoutingSettings::newManualPrinterId(const QDateTime& now) const {
    // Starts at the milliseconds times 1000 and counts up until an id is free. At 5 ms the ids
    // tried are manual_5000, manual_5001 and so on. A finite list always leaves one free.
    for (qint64 micros = now.toMSecsSinceEpoch() * 1000;; ++micros) {
        const QString id = QStringLiteral("manual_%1").arg(micros);
        if (!printerById(id)) return id;
    }
}

QString PrintRoutingSettings::newPrinterRole() const {
    return printers.empty() ? QStringLiteral("cashier") : QStringLiteral("kitchen");
}

void PrintRoutingSettings::dropKitchen() {
    // Routes are cleared too, so turning kitchen printing back on later starts with no routes.
    kitchenPrintEnabled = false;
    categoryPrinterRoutes.clear();
}

}  // namespace ledgra
