/*
 * Lists this computer's print queues through QPrinterInfo and turns a queue into a printer profile
 * for the routing settings.
 */
#include "system_printers.h"

#include <QPrinterInfo>
#include <algorithm>

namespace ledgra {

std::vector<SystemPrinter> installedPrinters() {
    std::vector<SystemPrinter> out;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        out.push_back({info.printerName(), info.description(), info.location(), info.isDefault()});
    // The default queue sorts ahead of all others, and the rest sort by locale-aware name;
    // stable_sort keeps equally named queues in the order the system gave.
    std::stable_sort(out.begin(), out.end(), [](const SystemPrinter& a, const SystemPrinter& b) {
        if (a.isDefault != b.isDefault) return a.isDefault;
        return a.name.localeAwareCompare(b.name) < 0;
    });
    return out;
}

bool isInstalledPrinter(const QString& queueName) {
    // An empty name is refused before the system's list is read.
    return !queueName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(queueName);
}

PosPrinterProfile profileForSystemPrinter(const SystemPrinter& printer, const QString& paperSize, const QString& role) {
    PosPrinterProfile p;
    // The queue name is both id and url, so a profile can be matched back to its queue by either.
    p.id = p.url = printer.name;
    // A description made only of spaces counts as none.
    p.name = printer.description.trimmed().isEmpty() ? printer.name : printer.description.trimmed();
    p.role = role;
    p.paperSize = paperSize;
    p.copies = 1;
    p.enabled = true;
    return p;
}

QString notInstalledMark() {
    return QStringLiteral("غير موجودة في طابعات الجهاز");
}

}  // namespace ledgra
