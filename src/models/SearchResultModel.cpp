/*
 * Defines the columns of the contract search result grid and hands them to DatasetTableModel: for
 * each one the dataset field it reads, its French caption, a width and a kind. Only the three date
 * columns, the annual cost and the tacit renewal column get a kind of their own; every other
 * column is text by default.
 */
#include "models/SearchResultModel.h"

namespace models {

namespace {

// Field names are taken as Latin-1 and captions as UTF-8 because of their accented letters; the
// last member is left empty.
GridColumn column(const char* field, const char* caption, int width, ColumnKind kind = ColumnKind::Text) {
    return GridColumn{QString::fromLatin1(field), QString::fromUtf8(caption), width, kind, QString()};
}

} // namespace

SearchResultModel::SearchResultModel(QObject* parent)
    : DatasetTableModel({column("State", "Statut", 8), column("Title", "Désignation", 25),
                         column("NoContract", "N° de contrat", 15), column("Reference", "Référence", 15),
                         column("Date_Sign", "Signature", 10, ColumnKind::Date),
                         column("Date_Start", "Début", 10, ColumnKind::Date),
                         column("Date_Term", "Echéance", 10, ColumnKind::Date), column("Length", "Durée", 5),
                         column("Alarm", "Alarme", 5),
                         column("AnnualCost", "Coût annuel", 0, ColumnKind::Amount),
                         column("Support", "Support", 20),
                         column("TacitRenewal", "Tacite reconduction", 0, ColumnKind::YesNo),
                         column("Category", "Catégorie", 50), column("Location", "Localisation", 50)},
                        parent) {}

} // namespace models
