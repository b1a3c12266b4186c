#pragma once

#include "ui/TListParty.h"

namespace ui {

// The directory of natural persons.
class TListPeople : public TListParty {
    Q_OBJECT
  public:
    explicit TListPeople(QWidget* parent = nullptr) : TListParty(contracts::PartyKind::People, parent) {}
};

} // namespace ui
