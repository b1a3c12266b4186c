#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class SqliteConnection;
}

namespace exchange {

// What the export offers: a label the user sees and scripts store, the expression the export query
// selects and the column it is read back under.
struct ExportField {
    QString label;
    QString expression;
    QString column;
};

// The 29 fields in catalogue order: the 17 fixed ones, then the custom fields under the given labels
// ("Champ personnalisé n°1 (" + label + ")" ...).
QList<ExportField> ExportCatalogue(const QStringList& customLabels);
// The same with the custom labels of the dossier.
QList<ExportField> ExportCatalogue(db::SqliteConnection& connection, int dossierId);

// The field a label names: the same label, or for a custom field the same first 23 characters, so that a
// script saved under older custom labels still finds its column. Null when none.
const ExportField* FindExportField(const QList<ExportField>& catalogue, const QString& label);

QStringList LabelsOf(const QList<ExportField>& catalogue);

} // namespace exchange
