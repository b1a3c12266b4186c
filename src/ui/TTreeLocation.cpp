/*
 * Opens the tree editor on locations and, when a path is given, selects that location under the
 * top caption.
 */
#include "ui/TTreeLocation.h"

#include "contracts/NavigationRules.h"

namespace ui {

TTreeLocation::TTreeLocation(const QString& locationPath, QWidget* parent)
    : TTree(contracts::TreeKind::Location, parent) {
    setObjectName(QStringLiteral("TreeLocation"));
    if (!locationPath.isEmpty())
        selectPath(contracts::LocationsTopCaption + QLatin1Char('/') + locationPath);
}

} // namespace ui
