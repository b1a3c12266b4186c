#pragma once

#include <QtGlobal>

namespace db {
class Dataset;
}

namespace contracts {

// Points the event dataset at the events of a contract (-1: none, for an empty dossier) and opens it.
void LoadEvents(db::Dataset& events, qint64 contractId);

// Appends an event of the contract, dated today, to the open event dataset; the row is left to post.
void AppendEvent(db::Dataset& events, int dossierId, qint64 contractId);

// The enabled state of the event page's commands.
struct EventCommandStates {
    bool Grid_Event = false;
    bool Btn_Event_Add = false;
    bool Btn_Event_Edit = false;
    bool Btn_Event_Delete = false;
    bool operator==(const EventCommandStates&) const = default;
};

// contractShown: a dossier is open and its contract dataset has a row.
EventCommandStates ComputeEventCommandStates(bool contractShown, bool hasEvents);

} // namespace contracts
