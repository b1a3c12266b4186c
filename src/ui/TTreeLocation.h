#pragma once

#include "ui/TTree.h"

namespace ui {

// The location tree editor ("Organisation des localisations"), shared by every dossier: each node shows its
// icon, the top node "Localisations" stays as it is, and a node added with nothing selected goes under it.
class TTreeLocation : public TTree {
    Q_OBJECT
  public:
    // locationPath: the location to select on opening (below "Localisations"), or empty.
    explicit TTreeLocation(const QString& locationPath = QString(), QWidget* parent = nullptr);
};

} // namespace ui
