/*
 * Points the PEOPLE or COMPANY directory datasets at the rows a screen needs by rewriting the
 * WHERE and ORDER BY lines of their SQL and reopening them. Each function closes the dataset
 * before rewriting it, so the new text takes effect on the next open. The sort field is pasted
 * into the statement, so it is first matched against the table's own columns.
 */
#include "contracts/PartyDirectory.h"

#include "base/AppError.h"
#include "db/Dataset.h"
#include "db/engine/SqliteConnection.h"

namespace contracts {

namespace {

QString tableOf(PartyKind kind) {
    return kind == PartyKind::People ? QStringLiteral("PEOPLE") : QStringLiteral("COMPANY");
}

// The column as the table spells it; empty when it has none of that name.
QString columnOf(db::SqliteConnection& connection, PartyKind kind, const QString& field) {
    // Matched case-blind but returned as the table spells it: "name" gives "Name" for PEOPLE.
    for (const db::ColumnInfo& column : connection.columns(tableOf(kind)))
        if (column.name.compare(field, Qt::CaseInsensitive) == 0)
            return column.name;
    return {};
}

} // namespace

QString DefaultPartyOrder() {
    return QStringLiteral("Name");
}

QString PartyNameField(PartyKind kind) {
    return kind == PartyKind::People ? QStringLiteral("Name") : QStringLiteral("Title");
}

void OpenPartyList(db::Dataset& list, PartyKind kind, const QString& orderField) {
    // The field goes into the statement as it is: only a column of the table may.
    const QString column = columnOf(list.connection(), kind, orderField);
    // The refusal comes before close, so a bad field leaves the list open as it was.
    if (column.isEmpty())
        throw base::AppError(QStringLiteral("La liste ne peut pas être triée sur « %1 ».").arg(orderField));
    list.close();
    // Only rows whose ID_FILE is -1 are listed.
    list.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE ID_FILE=-1"));
    list.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY ") + column);
    list.open();
}

bool OpenParty(db::Dataset& directory, qint64 partyId) {
    directory.close();
    // An Id that matches nothing opens an empty dataset, which is closed again and reported as
    // false.
    directory.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id=") + QString::number(partyId));
    directory.open();
    if (!db::IsDatasetEmpty(directory))
        return true;
    directory.close();
    return false;
}

qint64 AppendParty(db::Dataset& directory) {
    directory.close();
    // Opening on Id -1 starts the append from no existing party; the key is read after post has
    // given the row its Id, and edit then reopens the row for the dialog.
    directory.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id=-1"));
    directory.open();
    directory.append();
    directory.post();
    const qint64 id = directory.currentKey();
    directory.edit();
    return id;
}

} // namespace contracts
