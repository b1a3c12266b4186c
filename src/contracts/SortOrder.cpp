/*
 * Turns the user's sort choices in SortList.def into an ORDER BY clause and reopens datasets with
 * it. Each read or write goes through SortListFile, so the file is loaded afresh every time.
 * Captions may be catalogue tokens or queries, resolved for display by SortCaption. At most
 * MaximumSortTerms lines can be ticked, and only ticked lines with a term contribute. When the
 * chosen order fails, the dataset is reopened on the default term; ApplySortOrder also keeps the
 * current record and reports the failure.
 */
#include "contracts/SortOrder.h"

#include "contracts/SortListFile.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "db/Dataset.h"
#include "db/engine/SqliteConnection.h"

#include <QFileInfo>

namespace contracts {

namespace {

const QString SortListName = QStringLiteral("SortList.def");
const QString StringToken = QStringLiteral("#String");

// The texts of the catalogue's section "SortField", for captions written as "#String" tokens.
QString sortFieldText(const QString& key) {
    static const struct {
        const char* key;
        const char* text;
    } texts[] = {{"String1", "Désignation"},
                 {"String2", "N° de contrat"},
                 {"String3", "Référence"},
                 {"String4", "Code"},
                 {"String5", "Date de signature"},
                 {"String6", "Date d'effet"},
                 {"String7", "Date d'échéance"},
                 {"String8", "Durée (mois)"},
                 {"String9", "Alerte (mois)"},
                 {"String10", "Montant annuel"},
                 {"String11", "Support"},
                 {"String12", "Statut"},
                 {"String13", "Catégorie"},
                 {"String14", "Localisation"},
                 {"String15", "Tacite reconduction"},
                 {"String16", "Renouvellement"}};
    // Keys are matched case-blind; the catalogue's text wins, and the built-in text is its
    // fallback.
    for (const auto& entry : texts)
        if (key.compare(QLatin1String(entry.key), Qt::CaseInsensitive) == 0)
            return base::GetText(QStringLiteral("SortField"), key, QString::fromUtf8(entry.text));
    return QString();
}

void reopenOrdered(db::Dataset& dataset, const QString& terms) {
    dataset.close();
    dataset.replaceSqlLine(QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY ") + terms);
    dataset.open();
}

} // namespace

QList<SortLine> ReadSortList(const QString& path) {
    return SortListFile::load(path).sortLines();
}

void WriteSortList(const QString& path, const QList<SortLine>& lines) {
    SortListFile::load(path).save(lines);
}

QString SortListPath() {
    const QString folder = base::globals().dataDir;
    const QString found = base::FindFileIgnoringCase(folder, SortListName);
    // The file is looked for case-blind in the data folder; when absent, the path is still built
    // there, so a save creates it.
    return found.isEmpty() ? folder + SortListName : found;
}

QString SortCaption(db::SqliteConnection& connection, const QString& raw, int dossierId, QString* failure) {
    QString caption = raw;
    // "#String5" passes "String5" to the lookup, giving "Date de signature"; text before the token
    // is kept, and the whole rest must be the key.
    const qsizetype token = caption.indexOf(StringToken);
    if (token >= 0) {
        // An unknown token stays as written, so that the file's line can be recognised.
        const QString text = sortFieldText(caption.mid(token + 1));
        if (!text.isEmpty())
            caption = caption.left(token) + text;
    }
    // A caption holding "SELECT " is run as a query restricted to the dossier; the first column of
    // its first row is the caption, no row gives empty, and an error gives back the caption with
    // the reason in failure.
    if (!caption.contains(QStringLiteral("SELECT ")))
        return caption;
    try {
        db::SqliteStatement statement =
            connection.prepare(caption + QStringLiteral(" WHERE Id_File=") + QString::number(dossierId));
        if (!statement.step() || statement.columnCount() < 1)
            return QString();
        return statement.textValue(0);
    } catch (const base::AppError& error) {
        if (failure)
            *failure = error.text();
        return caption;
    }
}

int CountSelectedSortLines(const QList<SortLine>& lines) {
    int count = 0;
    for (const SortLine& line : lines)
        count += line.selected ? 1 : 0;
    return count;
}

bool SetSortLineSelected(QList<SortLine>& lines, int index, bool selected) {
    if (index < 0 || index >= lines.size())
        return false;
    SortLine& line = lines[index];
    // Ticking is refused once the maximum is reached; unticking, or ticking a line already ticked,
    // is always allowed.
    if (selected && !line.selected && CountSelectedSortLines(lines) >= MaximumSortTerms)
        return false;
    line.selected = selected;
    return true;
}

QString SortTermList(const QList<SortLine>& lines, const QString& defaultTerm) {
    QStringList terms;
    for (const SortLine& line : lines) {
        // Terms are gathered in file order up to the maximum; ticked lines with a blank term are
        // skipped, and no term at all yields the default.
        if (terms.size() >= MaximumSortTerms)
            break;
        if (line.selected && !line.term.trimmed().isEmpty())
            terms << line.term;
    }
    return terms.isEmpty() ? defaultTerm : terms.join(QStringLiteral(", "));
}

QString SortTermList(const QString& defaultTerm) {
    try {
        return SortTermList(ReadSortList(SortListPath()), defaultTerm);
    } catch (const base::AppError&) {
        // An unreadable file falls back to the default order.
        return defaultTerm;
    }
}

bool OpenWithSortOrder(db::Dataset& dataset, const QString& defaultTerm) {
    const QString terms = SortTermList(defaultTerm);
    try {
        reopenOrdered(dataset, terms);
        return true;
    } catch (const base::AppError&) {
        // When the default itself fails the error propagates; otherwise the default is tried and
        // false tells the caller the choice was dropped.
        if (terms == defaultTerm)
            throw;
    }
    reopenOrdered(dataset, defaultTerm);
    return false;
}

void ApplySortOrder(db::Dataset& dataset, const QString& defaultTerm) {
    // A pending edit would be lost by closing.
    db::PostIfEditing(dataset);
    // The current key is taken before closing so locateKey can return to the same record after
    // reopening.
    const qint64 current = db::IsDatasetEmpty(dataset) ? -1 : dataset.currentKey();
    const QString terms = SortTermList(defaultTerm);
    QString failure;
    try {
        reopenOrdered(dataset, terms);
    } catch (const base::AppError& error) {
        failure = error.text();
    }
    // The default reopen and the return to the record happen before the throw, so the dataset is
    // left open and positioned when the error is reported.
    if (!failure.isEmpty())
        reopenOrdered(dataset, defaultTerm);
    if (current >= 0)
        dataset.locateKey(current);
    if (!failure.isEmpty())
        throw base::AppError(
            QStringLiteral("Le tri choisi ne peut pas être appliqué : l'ordre par défaut est "
                           "utilisé.\r") +
            failure);
}

} // namespace contracts
