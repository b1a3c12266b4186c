/*
 * Location variant of the tree chooser: it builds the base dialog with the Location kind and runs
 * it the same way.
 */
#include "ui/TSelectTreeLocation.h"

namespace ui {

TSelectTreeLocation::TSelectTreeLocation(QWidget* parent)
    : TSelectTree(contracts::TreeKind::Location, parent) {
    setObjectName(QStringLiteral("SelectTreeLocation"));
}

bool TSelectTreeLocation::choose(QWidget* parent, const QString& title, QString& path) {
    TSelectTreeLocation dialog(parent);
    return dialog.run(title, path);
}

} // namespace ui
