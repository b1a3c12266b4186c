#pragma once

#include "ui/TListParty.h"

namespace ui {

// The directory of legal persons.
class TListCompany : public TListParty {
    Q_OBJECT
  public:
    explicit TListCompany(QWidget* parent = nullptr) : TListParty(contracts::PartyKind::Company, parent) {}
};

} // namespace ui
