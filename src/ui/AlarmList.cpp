/*
 * Shows the open dossier's contracts in alarm through the contract list, or tells the user that
 * there are none.
 */
#include "ui/AlarmList.h"

#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/Alarms.h"
#include "db/TDataModule1.h"
#include "ui/TContractList.h"

namespace ui {

bool ShowAlarmList(QWidget* parent) {
    const int dossier = base::globals().currentDossierId;
    db::TDataModule1& module = db::openDataModule1();
    // A negative id means no dossier is open. The alarm count is checked first, so an empty list
    // is never opened.
    if (dossier < 0 || contracts::CountAlarmContracts(module.connection(), dossier) == 0)
        return false;
    ShowContractList(parent, QStringLiteral("  Liste des contrats en alertes"),
                     contracts::AlarmWhereLine(dossier));
    return true;
}

void ShowAlarmListOrNotice(QWidget* parent) {
    if (!ShowAlarmList(parent))
        base::dialogs().message(base::MessageKind::Information,
                                QStringLiteral("Il n'y a pas de contrats en alerte !"));
}

} // namespace ui
