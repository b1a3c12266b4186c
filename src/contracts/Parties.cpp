/*
 * Reads and edits the links between contracts and their parties, either people through L_PEOPLE
 * and PEOPLE or companies through L_COMPANY and COMPANY. tablesOf gives the table and column names
 * for the kind. Those names serve both the queries run straight on the connection and the edits
 * made through a links dataset that is narrowed to one row by its WHERE line. Adding a link takes
 * AppendPartyLink, then SetLinkedParty, and the caller posts the row. DeleteParty removes a
 * directory row and every link to it in one transaction.
 */
#include "contracts/Parties.h"

#include "db/Dataset.h"
#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"

namespace contracts {

namespace {

// The field comments give the people values; for companies, shownName is Title while sortName
// stays Name.
struct PartyTables {
    QString links;     // L_PEOPLE
    QString directory; // PEOPLE
    QString partyKey;  // Id_People
    QString shownName; // Name
    QString sortName;  // the column the directory sorts by
};

PartyTables tablesOf(PartyKind kind) {
    if (kind == PartyKind::People)
        return {QStringLiteral("L_PEOPLE"), QStringLiteral("PEOPLE"), QStringLiteral("Id_People"),
                QStringLiteral("Name"), QStringLiteral("Name")};
    return {QStringLiteral("L_COMPANY"), QStringLiteral("COMPANY"), QStringLiteral("Id_Company"),
            QStringLiteral("Title"), QStringLiteral("Name")};
}

QString number(qint64 value) {
    return QString::number(value);
}

} // namespace

// The LEFT JOIN keeps a link whose party row is missing, with an empty name, phone and email.
QList<PartyRow> LoadPartyRows(db::SqliteConnection& connection, PartyKind kind, qint64 contractId) {
    const PartyTables t = tablesOf(kind);
    // The link's Id breaks ties, so that rows of the same name keep their place from one load to the next.
    db::SqliteStatement query = connection.prepare(
        QStringLiteral("SELECT %1.Id, %1.Category, %2.%4, %2.Phone, %2.Email, %2.ImgMini1 FROM %1 LEFT JOIN "
                       "%2 ON %1.%3 = %2.Id WHERE %1.Id_Ref=%6 ORDER BY %2.%5, %1.Id")
            .arg(t.links, t.directory, t.partyKey, t.shownName, t.sortName, number(contractId)));
    QList<PartyRow> rows;
    while (query.step()) {
        PartyRow row;
        row.linkId = query.intValue(0);
        row.capacity = query.textValue(1);
        row.name = query.textValue(2);
        row.phone = query.textValue(3);
        row.email = query.textValue(4);
        // Bytes of the ImgMini1 column; a null value gives an empty array.
        row.thumbnail = query.value(5).toByteArray();
        rows << row;
    }
    return rows;
}

// Linear search returning the first match, or -1.
int PartyRowOfLink(const QList<PartyRow>& rows, qint64 linkId) {
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].linkId == linkId)
            return i;
    return -1;
}

// Found: the dataset stays open on that one row. Not found: it is closed again and false is
// returned.
bool OpenPartyLink(db::Dataset& links, qint64 linkId) {
    links.close();
    links.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id=") + number(linkId));
    links.open();
    if (!db::IsDatasetEmpty(links))
        return true;
    links.close();
    return false;
}

void AppendPartyLink(db::Dataset& links, PartyKind kind, qint64 contractId) {
    links.close();
    // Id=-1 opens the dataset with no rows, so the append loads nothing else.
    links.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id=-1"));
    links.open();
    links.append();
    // Placeholder values that SetLinkedParty replaces before the caller posts.
    links.setValue(QStringLiteral("Id_File"), -1);
    links.setValue(tablesOf(kind).partyKey, -1);
    links.setValue(QStringLiteral("Id_Ref"), contractId);
    links.setValue(QStringLiteral("Category"), QString());
}

void SetLinkedParty(db::Dataset& links, PartyKind kind, qint64 partyId) {
    links.setValue(tablesOf(kind).partyKey, partyId);
}

qint64 LinkedParty(const db::Dataset& links, PartyKind kind) {
    const QString key = tablesOf(kind).partyKey;
    // A null key gives -1.
    return links.isNull(key) ? -1 : links.integer(key);
}

// False, with the dataset closed, when the link does not exist; the dataset is also closed after a
// removal.
bool DeletePartyLink(db::Dataset& links, qint64 linkId) {
    if (!OpenPartyLink(links, linkId))
        return false;
    links.remove();
    links.close();
    return true;
}

qint64 PartyOfLink(db::SqliteConnection& connection, PartyKind kind, qint64 linkId) {
    const PartyTables t = tablesOf(kind);
    db::SqliteStatement query = connection.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE Id=%3").arg(t.partyKey, t.links, number(linkId)));
    // -1 when no link has the Id or its party key is null.
    return query.step() && !query.isNull(0) ? query.intValue(0) : -1;
}

QString PartyName(db::SqliteConnection& connection, PartyKind kind, qint64 partyId) {
    const PartyTables t = tablesOf(kind);
    db::SqliteStatement query = connection.prepare(
        QStringLiteral("SELECT %1 FROM %2 WHERE ID=%3").arg(t.shownName, t.directory, number(partyId)));
    // An empty string when no party has the Id.
    return query.step() ? query.textValue(0) : QString();
}

QList<PartyChoice> ListPartyChoices(db::SqliteConnection& connection, PartyKind kind) {
    const PartyTables t = tablesOf(kind);
    // Ties on the name are broken by Id, so the order stays the same from one load to the next.
    db::SqliteStatement query = connection.prepare(
        QStringLiteral("SELECT Id, %1 FROM %2 ORDER BY %1, Id").arg(t.shownName, t.directory));
    QList<PartyChoice> choices;
    while (query.step())
        choices << PartyChoice{query.intValue(0), query.textValue(1)};
    return choices;
}

void DeleteParty(db::Dataset& directory, PartyKind kind) {
    // An empty directory deletes nothing and opens no transaction.
    if (db::IsDatasetEmpty(directory))
        return;
    const PartyTables t = tablesOf(kind);
    // The key is read before anything is deleted.
    const qint64 id = directory.currentKey();
    db::Transaction transaction(directory.connection());
    // The links are deleted first and the directory row second. The commit comes only after both,
    // so a throw in either step skips it.
    directory.connection().execute(
        QStringLiteral("DELETE FROM %1 WHERE %1.%2=%3").arg(t.links, t.partyKey, number(id)));
    directory.remove();
    transaction.commit();
}

PartyCommandStates ComputePartyCommandStates(bool contractShown, int rowCount, const QString& selectedEmail) {
    PartyCommandStates s;
    s.grid = contractShown;
    s.add = contractShown;
    s.edit = contractShown && rowCount > 0;
    // Removing follows the same rule as editing; emailing also needs a selected email that is not
    // blank.
    s.remove = s.edit;
    s.email = s.edit && !selectedEmail.trimmed().isEmpty();
    return s;
}

} // namespace contracts
