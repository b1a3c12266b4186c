/*
 * Adapts the query filter dialog to statistics: the constructor passes the query database
 * definition and the statistics script words, and ask shows it modally, then returns the operator
 * and value typed in it.
 */
#include "ui/TStatFilter.h"

#include "builders/DefinitionFile.h"
#include "builders/ScriptWords.h"
#include "ui/ModalDialogs.h"

#include <QLineEdit>

namespace ui {

TStatFilter::TStatFilter(const QString& fieldLine, db::SqliteConnection& connection, int dossierId,
                         QWidget* parent)
    : TQueryFilter(fieldLine, builders::DataBaseDefinition::load(builders::QueryDataBaseDefPath()),
                   connection, dossierId, builders::ScriptWords::statistics(), parent) {
    setObjectName(QStringLiteral("StatFilter"));
}

bool TStatFilter::ask(QWidget* parent, db::SqliteConnection& connection, int dossierId,
                      const QString& fieldLine, QString& op, QString& value) {
    TStatFilter dialog(fieldLine, connection, dossierId, parent);
    // On any result other than Accepted, op and value are left untouched and false is returned.
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    op = dialog.Ed_Operator->text();
    value = dialog.Ed_Value->text();
    return true;
}

} // namespace ui
