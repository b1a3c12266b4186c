#pragma once

#include "ui/TEnterParty.h"

namespace ui {

// The entry of a legal person of the directory.
class TEnterCompany : public TEnterParty {
    Q_OBJECT
  public:
    TEnterCompany(db::Dataset& directory, bool isNew, QWidget* parent = nullptr)
        : TEnterParty(contracts::PartyKind::Company, directory, isNew, parent) {}
};

} // namespace ui
