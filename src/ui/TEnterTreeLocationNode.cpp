/*
 * Specialises the tree-node dialog for locations: icons are browsed from the install folder's
 * "Icon/Location/" and kept at their original size.
 */
#include "ui/TEnterTreeLocationNode.h"

#include "base/Globals.h"

namespace ui {

TEnterTreeLocationNode::TEnterTreeLocationNode(QWidget* parent)
    : TEnterTreeNode(parent, TreeIconFolder(QStringLiteral("Icon/Location/")), true) {
    setObjectName(QStringLiteral("EnterTreeLocationNode"));
}

bool TEnterTreeLocationNode::ask(QWidget* parent, QString& title, QByteArray& icon) {
    TEnterTreeLocationNode dialog(parent);
    return dialog.run(title, icon);
}

} // namespace ui
