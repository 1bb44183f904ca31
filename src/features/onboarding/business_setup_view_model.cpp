/*
 * Lists the business types as QML maps, keeps the chosen card's index, and turns arrow keys into
 * steps over a right-to-left grid. `start` hands the seeding of the chosen type to the form's
 * save. No selection changes are taken while that save runs.
 */
#include "business_setup_view_model.h"

#include "core/business/business_type.h"
#include "core/business/starter_data_service.h"

#include <QVariantMap>
#include <algorithm>

namespace ledgra {

BusinessSetupViewModel::BusinessSetupViewModel(QObject* parent) : FormViewModel(parent) {
    connect(this, &FormViewModel::stateChanged, this, &BusinessSetupViewModel::changed);
}

QVariantList BusinessSetupViewModel::types() const {
    QVariantList list;
    for (const auto& info : allBusinessTypes())
        list << QVariantMap{
            {"name", info.name}, {"label", info.label}, {"subtitle", info.subtitle}, {"icon", info.icon}};
    return list;
}

void BusinessSetupViewModel::select(int index) {
    // Out-of-range indexes and any pick during a running save are dropped with no signal; with 6
    // types, select(6) keeps the current choice.
    if (running() || index < 0 || index >= static_cast<int>(allBusinessTypes().size())) return;
    m_selected = index;
    emit changed();
}

void BusinessSetupViewModel::moveSelection(int step) {
    const int count = static_cast<int>(allBusinessTypes().size());
    // From -1 any step lands on card 0; otherwise the target is clamped, so step 3 from card 4 of
    // 6 stops at card 5.
    select(m_selected < 0 ? 0 : std::clamp(m_selected + step, 0, count - 1));
}

int BusinessSetupViewModel::keyStep(int key, int columns) {
    // A column count of zero or less counts as one, so up and down still move one card.
    columns = std::max(columns, 1);
    switch (key) {
        case Qt::Key_Left: return 1;
        case Qt::Key_Right: return -1;
        case Qt::Key_Down: return columns;
        case Qt::Key_Up: return -columns;
        default: return 0;
    }
}

void BusinessSetupViewModel::start() {
    if (!canStart()) return;
    // canStart excludes -1, and select only stores in-range indexes, so this lookup stays inside
    // the list.
    const BusinessTypeInfo& chosen = allBusinessTypes()[static_cast<std::size_t>(m_selected)];
    runSave([&](AppDatabase& db) { StarterDataService(db).completeBusinessSetup(chosen.type); },
            QStringLiteral("تم تجهيز ") + chosen.label, "business setup");
}

}  // namespace ledgra
