#pragma once

#include "ui/TEnterParty.h"

namespace ui {

// The entry of a natural person of the directory.
class TEnterPeople : public TEnterParty {
    Q_OBJECT
  public:
    TEnterPeople(db::Dataset& directory, bool isNew, QWidget* parent = nullptr)
        : TEnterParty(contracts::PartyKind::People, directory, isNew, parent) {}
};

} // namespace ui
