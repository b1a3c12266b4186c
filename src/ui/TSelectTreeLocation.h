#pragma once

#include "ui/TSelectTree.h"

namespace ui {

// Chooses the location of a contract: the shared location tree shown from below its top node
// "Localisations", each node with its icon; the path chosen leaves "Localisations" out.
class TSelectTreeLocation : public TSelectTree {
    Q_OBJECT
  public:
    explicit TSelectTreeLocation(QWidget* parent = nullptr);

    static bool choose(QWidget* parent, const QString& title, QString& path);
};

} // namespace ui
