/*
 * Builds the SQL text and captions behind the contract navigation tree. GroupingStatement turns a
 * node's kind, captions and row Id into a SELECT over CONTRACT, restricted to the open dossier
 * through contractsStatement. Text from captions goes into the SQL through QuotedSqlValue, and Ids
 * go in as numbers. The States table translates between stored state words and shown names in both
 * directions. ParentsByLevelRule rebuilds the parent links of flat tree rows from their levels,
 * and OpenLocationTree makes sure the shared location tree has its top row.
 */
#include "contracts/NavigationRules.h"

#include "db/Dataset.h"

namespace contracts {

namespace {

// Read in both directions: by word in StateDisplayName and by shown name in StateWord.
const struct {
    const char* word;
    const char* display;
} States[] = {{"SIGNE", "Signé"}, {"PROJET", "Projet"}, {"ARCHIVE", "Archivé"}};

constexpr int MaximumValueLength = 255;

// The contracts of a grouping node: their Id, Title, NoContract and State only, each once, in Id order (the
// order of the table, read page after page). Only a person's or a company's node needs its link table;
// joining the others would list a contract once per link just to have DISTINCT fold them again.
QString contractsStatement(const QString& condition, int dossierId, const QString& linkJoin = QString()) {
    const QString dossier = QString::number(dossierId);
    QStringList lines;
    // DISTINCT is added only when a link table is joined.
    lines << (linkJoin.isEmpty() ? QStringLiteral("SELECT ") : QStringLiteral("SELECT Distinct ")) +
                 QStringLiteral("CONTRACT.Id, CONTRACT.Title, CONTRACT.NoContract, CONTRACT.State");
    lines << QStringLiteral("FROM CONTRACT") + linkJoin;
    // An empty condition leaves only the dossier filter; the all-contracts node uses it.
    if (condition.isEmpty())
        lines << QStringLiteral("WHERE CONTRACT.Id_File=") + dossier;
    else
        lines << QStringLiteral("WHERE ") + condition + QStringLiteral(" AND CONTRACT.Id_File=") + dossier;
    lines << QStringLiteral("ORDER BY CONTRACT.Id");
    return lines.join(QLatin1Char('\n'));
}

} // namespace

QString ContractNodeCaption(const QString& title, const QString& noContract, const QString& state) {
    // Example: the title "", the number "12" and the state "SIGNE" give "Pas de désignation - 12
    // (SIGNE)". The state is added exactly as passed, with no translation.
    QString caption = title.isEmpty() ? NoDesignation : title;
    if (!noContract.isEmpty())
        caption += QStringLiteral(" - ") + noContract;
    if (!state.isEmpty())
        caption += QStringLiteral(" (") + state + QLatin1Char(')');
    return caption;
}

QByteArray Utf8ContractNodeCaption(QByteArrayView title, QByteArrayView noContract, QByteArrayView state) {
    // Converted to UTF-8 once and reused on every call.
    static const QByteArray noDesignation = NoDesignation.toUtf8();
    const QByteArrayView designation = title.isEmpty() ? QByteArrayView(noDesignation) : title;
    QByteArray caption;
    // The 6 extra bytes are " - " (3) plus " (" and ")" (3), so no append needs to reallocate.
    caption.reserve(designation.size() + noContract.size() + state.size() + 6);
    caption.append(designation);
    if (!noContract.isEmpty())
        caption.append(" - ").append(noContract);
    if (!state.isEmpty())
        caption.append(" (").append(state).append(')');
    return caption;
}

QString StateDisplayName(const QString& state) {
    for (const auto& entry : States)
        if (state == QLatin1String(entry.word))
            return QString::fromUtf8(entry.display);
    return QString();
}

QString StateWord(const QString& displayName) {
    for (const auto& entry : States)
        if (displayName == QString::fromUtf8(entry.display))
            return QString::fromLatin1(entry.word);
    return QString();
}

QList<int> ParentsByLevelRule(const QList<int>& levels) {
    QList<int> parents;
    QList<int> depths;
    parents.reserve(levels.size());
    depths.reserve(levels.size());
    // previousLevel starts at 0 and previous at -1, so a first row of any level gets parent -1.
    int previous = -1;
    int previousLevel = 0;
    for (int row = 0; row < levels.size(); ++row) {
        const int level = levels[row];
        // Example: the levels [0,1,1,2,0] give [-1,0,0,2,-1]. The last row walks back to row 0,
        // the first with depth 0, and takes its parent -1.
        int parent = -1;
        if (level == previousLevel) {
            parent = previous < 0 ? -1 : parents[previous];
        } else if (level > previousLevel) {
            parent = previous;
        } else {
            // Nodes are always added at the end of the tree, so walking back through the rows walks back
            // through the tree.
            for (int earlier = previous; earlier >= 0; --earlier) {
                if (depths[earlier] == level) {
                    parent = parents[earlier];
                    break;
                }
            }
        }
        parents << parent;
        // The depth comes from the parent found, not from the level, so the levels 0 then 3 still
        // give the second row depth 1.
        depths << (parent < 0 ? 0 : depths[parent] + 1);
        previous = row;
        previousLevel = level;
    }
    return parents;
}

QString QuotedSqlValue(const QString& value) {
    QString text = value.left(MaximumValueLength);
    // Example: O'Neil becomes 'O''Neil'. The cut comes before the doubling, so the result can be
    // longer than 255 characters.
    text.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString GroupingStatement(const QString& kind, const QString& topCaption, const QString& pathBelowTop,
                          qint64 nodeId, int dossierId) {
    if (kind == QLatin1String("category")) {
        // Example: the top caption "Travaux" and the path "Lot A" give Category='Travaux/Lot A'; a
        // top node matches on its caption alone.
        const QString path =
            pathBelowTop.isEmpty() ? topCaption : topCaption + QLatin1Char('/') + pathBelowTop;
        return contractsStatement(QStringLiteral("CONTRACT.Category=") + QuotedSqlValue(path), dossierId);
    }
    // Tested by top caption before the people and company kinds, so every node under Localisations
    // filters on Location with only the path below the top.
    if (topCaption == LocationsTopCaption)
        return contractsStatement(QStringLiteral("CONTRACT.Location=") + QuotedSqlValue(pathBelowTop),
                                  dossierId);
    // People and companies are matched by the node's row Id, not by its caption.
    if (kind == QLatin1String("people"))
        return contractsStatement(QStringLiteral("L_PEOPLE.Id_People=") + QString::number(nodeId), dossierId,
                                  QStringLiteral(" INNER JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref"));
    if (kind == QLatin1String("company"))
        return contractsStatement(QStringLiteral("L_COMPANY.Id_Company=") + QString::number(nodeId),
                                  dossierId,
                                  QStringLiteral(" INNER JOIN L_COMPANY ON CONTRACT.Id = L_COMPANY.Id_Ref"));
    // The last segment of the path, or the top caption for a top node: "Statut/Projet" gives
    // "Projet", and so the word PROJET.
    const QString caption = pathBelowTop.isEmpty() ? topCaption : pathBelowTop.section(QLatin1Char('/'), -1);
    const QString state = StateWord(caption);
    if (!state.isEmpty())
        return contractsStatement(QStringLiteral("CONTRACT.State=") + QuotedSqlValue(state), dossierId);
    if (caption == AllContractsCaption)
        return contractsStatement(QString(), dossierId);
    // No match for the kind or caption: the node loads nothing.
    return QString();
}

QString DossierTitleOrderStatement(int dossierId) {
    return QStringLiteral(
               "SELECT CONTRACT.Id FROM CONTRACT WHERE CONTRACT.Id_File=%1 ORDER BY CONTRACT.Title")
        .arg(dossierId);
}

QString CaptionsStatement(const QString& kind) {
    // Maps each kind to the caption column and table that CaptionsStatement reads.
    static const struct {
        const char* kind;
        const char* column;
        const char* table;
    } sources[] = {{"company", "Title", "COMPANY"},
                   {"people", "Name", "PEOPLE"},
                   {"category", "NodeTitle", "TREE"},
                   {"location", "NodeTitle", "TREE_LOCATION"}};
    for (const auto& source : sources)
        if (kind == QLatin1String(source.kind))
            return QStringLiteral("SELECT Id, %1 FROM %2")
                .arg(QLatin1String(source.column), QLatin1String(source.table));
    return QString();
}

void OpenLocationTree(db::Dataset& treeLocation, const QByteArray& topIcon) {
    treeLocation.close();
    // Id_File=-1 selects the tree that every dossier shares.
    treeLocation.replaceSqlLine(QStringLiteral("WHERE"), QStringLiteral("WHERE Id_File=-1"));
    treeLocation.open();
    // The top row is added only when the tree has no rows, with NodePos 0 and NodeLevel 0.
    if (!db::IsDatasetEmpty(treeLocation))
        return;
    treeLocation.append();
    treeLocation.setValue(QStringLiteral("NodePos"), 0);
    treeLocation.setValue(QStringLiteral("NodeLevel"), 0);
    treeLocation.setValue(QStringLiteral("NodeTitle"), LocationsTopCaption);
    treeLocation.setValue(QStringLiteral("NodeImg"), topIcon);
    treeLocation.post();
}

QString PeopleNodesStatement() {
    // DISTINCT lists each linked person once however many contracts link them. The LEFT JOIN keeps
    // links whose person row is missing, with null columns, and nothing filters by dossier.
    return QStringLiteral(
        "SELECT Distinct PEOPLE.Id, PEOPLE.Name, PEOPLE.NickName  FROM L_PEOPLE LEFT JOIN PEOPLE ON "
        "L_PEOPLE.Id_People = PEOPLE.Id  ORDER BY PEOPLE.Name");
}

QString CompanyNodesStatement() {
    return QStringLiteral(
        "SELECT Distinct COMPANY.Id, COMPANY.Title, COMPANY.Category  FROM L_COMPANY LEFT JOIN "
        "COMPANY ON L_COMPANY.Id_Company = COMPANY.Id  ORDER BY COMPANY.Title");
}

} // namespace contracts
