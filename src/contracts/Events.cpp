/*
 * Points the event dataset at one contract's events, appends new events to it and works out which
 * event commands are enabled; AppendEvent expects the dataset that LoadEvents opened.
 */
#include "contracts/Events.h"

#include "base/Clock.h"
#include "db/Dataset.h"

namespace contracts {

void LoadEvents(db::Dataset& events, qint64 contractId) {
    events.close();
    // Any negative Id becomes -1: -5 gives WHERE EVENT.Id_Ref=-1.
    events.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE EVENT.Id_Ref=") +
                                                       QString::number(contractId < 0 ? -1 : contractId));
    events.open();
}

void AppendEvent(db::Dataset& events, int dossierId, qint64 contractId) {
    events.append();
    events.setValue(QStringLiteral("Id_File"), dossierId);
    events.setValue(QStringLiteral("Id_Ref"), contractId);
    events.setValue(QStringLiteral("DateEvent"), base::clock::today());
}

EventCommandStates ComputeEventCommandStates(bool contractShown, bool hasEvents) {
    EventCommandStates s;
    s.Grid_Event = contractShown;
    s.Btn_Event_Add = contractShown;
    // Editing and deleting also need at least one event, while adding only needs a shown contract.
    s.Btn_Event_Edit = contractShown && hasEvents;
    s.Btn_Event_Delete = contractShown && hasEvents;
    return s;
}

} // namespace contracts
