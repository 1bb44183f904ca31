#pragma once

#include "print_routing.h"

#include <vector>

namespace ledgra {

// A print queue installed on this computer (CUPS here, the spooler on Windows).
struct SystemPrinter {
    QString name;         // the queue's name: what a profile's url holds
    QString description;  // the name the system shows; may be empty
    QString location;
    bool isDefault = false;
    bool operator==(const SystemPrinter&) const = default;
};

// The installed queues, the system's default first, then by name.
std::vector<SystemPrinter> installedPrinters();
bool isInstalledPrinter(const QString& queueName);

// A profile for an installed queue: the queue's name as id and url, the name
// the system shows (else the queue's) as the profile's name, one copy, enabled.
PosPrinterProfile profileForSystemPrinter(const SystemPrinter& printer, const QString& paperSize, const QString& role);

// What marks a profile whose url names no installed queue.
QString notInstalledMark();

}  // namespace ledgra
