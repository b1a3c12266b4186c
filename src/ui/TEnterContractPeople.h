#pragma once

#include "ui/TEnterContractParty.h"

namespace ui {

// The link of a contract to a natural person.
class TEnterContractPeople : public TEnterContractParty {
    Q_OBJECT
  public:
    explicit TEnterContractPeople(db::Dataset& links, QWidget* parent = nullptr)
        : TEnterContractParty(contracts::PartyKind::People, links, parent) {}
};

} // namespace ui
