#pragma once

#include "ui/TEnterTreeNode.h"

namespace ui {

// The title and icon of a location: the icons are offered from the install folder's "Icon/Location/" and
// kept at their own size, to be stored with the row.
class TEnterTreeLocationNode : public TEnterTreeNode {
    Q_OBJECT
  public:
    explicit TEnterTreeLocationNode(QWidget* parent = nullptr);

    static bool ask(QWidget* parent, QString& title, QByteArray& icon);
};

} // namespace ui
