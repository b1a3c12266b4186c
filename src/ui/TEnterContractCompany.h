#pragma once

#include "ui/TEnterContractParty.h"

namespace ui {

// The link of a contract to a legal person.
class TEnterContractCompany : public TEnterContractParty {
    Q_OBJECT
  public:
    explicit TEnterContractCompany(db::Dataset& links, QWidget* parent = nullptr)
        : TEnterContractParty(contracts::PartyKind::Company, links, parent) {}
};

} // namespace ui
