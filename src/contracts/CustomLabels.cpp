/*
 * Reads and renames a dossier's custom label captions, stored in the dossier's CUSTOMLAB row as
 * one column per label. A column name is the set's prefix followed by the label number in two
 * digits. Loading makes sure the row exists, selects all of the set's columns with one statement
 * and swaps each empty text for "Divers n". Renaming checks the number and caption first, then
 * adds the row if needed and updates one column inside a transaction.
 */
#include "contracts/CustomLabels.h"

#include "base/AppError.h"
#include "db/engine/SqliteConnection.h"

namespace contracts {

namespace {

QString columnName(LabelSet set, int number) {
    const QString prefix = set == LabelSet::People    ? QStringLiteral("People_Misc")
                           : set == LabelSet::Company ? QStringLiteral("Company_Misc")
                                                      : QStringLiteral("Contract_Misc");
    // The number is padded to two digits: People and 3 give "People_Misc03", Contract and 12 give
    // "Contract_Misc12".
    return prefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

bool hasRow(db::SqliteConnection& connection, int dossierId) {
    db::SqliteStatement statement =
        connection.prepare(QStringLiteral("SELECT COUNT(*) FROM CUSTOMLAB WHERE Id_File=?"));
    statement.bindInt(1, dossierId);
    // With no result row, or a count of 0, the dossier has no row yet.
    return statement.step() && statement.intValue(0) > 0;
}

void appendRowWhenMissing(db::SqliteConnection& connection, int dossierId) {
    // Each call first looks for the row, so repeated calls add at most one row per dossier.
    if (hasRow(connection, dossierId))
        return;
    db::SqliteStatement insert =
        connection.prepare(QStringLiteral("INSERT INTO CUSTOMLAB (Id_File) VALUES (?)"));
    insert.bindInt(1, dossierId);
    insert.run();
}

} // namespace

QString DefaultLabelCaption(int number) {
    return QStringLiteral("Divers %1").arg(number);
}

int LabelCount(LabelSet set) {
    // Twelve labels for contracts, seven for either the People or the Company set.
    return set == LabelSet::Contract ? ContractLabelCount : 7;
}

QStringList LoadCustomLabels(db::SqliteConnection& connection, int dossierId) {
    return LoadCustomLabels(connection, dossierId, LabelSet::Contract);
}

QStringList LoadCustomLabels(db::SqliteConnection& connection, int dossierId, LabelSet set) {
    appendRowWhenMissing(connection, dossierId);
    const int count = LabelCount(set);
    QStringList columns;
    for (int number = 1; number <= count; ++number)
        columns << columnName(set, number);
    db::SqliteStatement statement = connection.prepare(
        QStringLiteral("SELECT %1 FROM CUSTOMLAB WHERE Id_File=?").arg(columns.join(QStringLiteral(", "))));
    statement.bindInt(1, dossierId);
    // When no row is found every caption falls back to its default.
    const bool found = statement.step();
    QStringList captions;
    for (int number = 1; number <= count; ++number) {
        // Column number - 1 of the result is label number, matching the order in which columns was
        // built.
        const QString stored = found ? statement.textValue(number - 1) : QString();
        // An empty label would leave nothing to double-click to rename it.
        captions << (stored.isEmpty() ? DefaultLabelCaption(number) : stored);
    }
    return captions;
}

void RenameCustomLabel(db::SqliteConnection& connection, int dossierId, int number, const QString& caption) {
    RenameCustomLabel(connection, dossierId, LabelSet::Contract, number, caption);
}

void RenameCustomLabel(db::SqliteConnection& connection, int dossierId, LabelSet set, int number,
                       const QString& caption) {
    // The valid range depends on the set: 1 to 12 for contracts, 1 to 7 for People and Company.
    if (number < 1 || number > LabelCount(set))
        throw base::AppError(QStringLiteral("Le libellé n° %1 n'existe pas.").arg(number));
    if (caption.isEmpty())
        throw base::AppError(QStringLiteral("Le libellé ne peut pas être vide."));
    // The missing row's insertion and the update are committed together at the end.
    db::Transaction transaction(connection);
    appendRowWhenMissing(connection, dossierId);
    db::SqliteStatement update = connection.prepare(
        QStringLiteral("UPDATE CUSTOMLAB SET %1=? WHERE Id_File=?").arg(columnName(set, number)));
    update.bind(1, caption);
    update.bindInt(2, dossierId);
    update.run();
    transaction.commit();
}

} // namespace contracts
