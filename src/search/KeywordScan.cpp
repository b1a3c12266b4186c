/*
 * Finds the contracts of a dossier whose Keyword column contains any keyword of a search text. The
 * text is split into keywords and each keyword is upper-cased letter by letter. Each contract row
 * is then read in Id order through a native statement and its keyword text is upper-cased the same
 * way; the first keyword found inside it adds the row once as a KeywordMatch. When a progress
 * callback is given, the dossier's contracts are counted first so each call can report rows done
 * against that total.
 */
#include "search/KeywordScan.h"

#include "base/DateText.h"
#include "db/engine/SqliteConnection.h"

namespace search {

namespace {

bool isKeywordCharacter(QChar c) {
    static const QString accented = QStringLiteral("àâäçèéêëîïôöùûü");
    if (c == QLatin1Char(' ') || c == QLatin1Char('\'') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
        return true;
    return accented.contains(c);
}

void endKeyword(QString& current, QStringList& keywords) {
    qsizetype begin = 0;
    qsizetype end = current.size();
    // Only blanks are trimmed; apostrophes and digits at either edge stay in the keyword.
    while (begin < end && current[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && current[end - 1] == QLatin1Char(' '))
        --end;
    if (end > begin)
        keywords << current.mid(begin, std::min<qsizetype>(end - begin, MaximumKeywordLength));
    current.clear();
}

// Upper case letter by letter, as the Windows code page maps it: one letter never becomes two ("ß"
// stays), and the micro sign keeps its place in the code page.
QChar ansiUpper(QChar c) {
    // ASCII letters are shifted by 0x20 directly, so "a" to "z" map without consulting QChar's
    // tables.
    if (c.unicode() < 0x80)
        return c >= QLatin1Char('a') && c <= QLatin1Char('z') ? QChar(c.unicode() - 0x20) : c;
    return c == QChar(0x00B5) ? c : c.toUpper();
}

QString ansiUpper(QStringView text) {
    // Each input character gives exactly one output character, so the buffer can be sized up front
    // and left uninitialised: the loop writes every slot.
    QString upper(text.size(), Qt::Uninitialized);
    QChar* out = upper.data();
    for (const QChar c : text)
        *out++ = ansiUpper(c);
    return upper;
}

QString dateText(const QString& stored) {
    QDate date;
    QTime time;
    bool hasTime = false;
    // A stored value that is empty or not in ISO form shows as an empty date instead of stopping
    // the scan.
    if (stored.isEmpty() || !base::datetext::parseIso(stored, date, time, hasTime))
        return QString();
    return base::datetext::toDisplay(date);
}

KeywordMatch matchOf(const db::SqliteStatement& row) {
    KeywordMatch match;
    // Column numbers follow the SELECT list in RunKeywordScan; column 1, Keyword, is only tested
    // there and is not copied.
    match.id = row.intValue(0);
    match.state = row.textValue(2);
    match.title = row.textValue(3);
    match.noContract = row.textValue(4);
    match.reference = row.textValue(5);
    match.dateSign = dateText(row.textValue(6));
    match.dateStart = dateText(row.textValue(7));
    match.dateTerm = dateText(row.textValue(8));
    match.length = int(row.intValue(9));
    match.alarm = int(row.intValue(10));
    match.annualCost = row.doubleValue(11);
    match.support = row.textValue(12);
    match.tacitRenewal = row.intValue(13) != 0;
    match.category = row.textValue(14);
    match.location = row.textValue(15);
    return match;
}

} // namespace

QStringList SplitKeywords(const QString& text) {
    QStringList keywords;
    QString current;
    for (const QChar c : text) {
        if (isKeywordCharacter(c))
            current += c;
        else
            endKeyword(current, keywords);
    }
    endKeyword(current, keywords);
    return keywords;
}

QList<KeywordMatch> RunKeywordScan(db::SqliteConnection& connection, int dossierId, const QString& text,
                                   const ScanProgress& progress) {
    QList<KeywordMatch> matches;
    QStringList keywords = SplitKeywords(text);
    if (keywords.isEmpty())
        return matches;
    // Keywords are upper-cased once here, so the row loop only upper-cases each row's keyword
    // text.
    for (QString& keyword : keywords)
        keyword = ansiUpper(keyword);

    int total = 0;
    if (progress) {
        db::SqliteStatement count =
            connection.prepare(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=?"));
        count.bindInt(1, dossierId);
        // A count that returns no row leaves total at 0.
        total = count.step() ? int(count.intValue(0)) : 0;
    }
    // Native SQL: the columns are read as stored (dates in ISO form), without the Jet conversions.
    db::SqliteStatement rows = connection.prepareNative(QStringLiteral(
        "SELECT Id, Keyword, State, Title, NoContract, Reference, Date_Sign, Date_Start, Date_Term, Length, "
        "Alarm, AnnualCost, Support, TacitRenewal, Category, Location FROM CONTRACT WHERE Id_File=? ORDER BY "
        "Id"));
    rows.bindInt(1, dossierId);
    int done = 0;
    while (rows.step()) {
        int bytes = 0;
        const char* utf8 = rows.utf8Value(1, &bytes);
        // A row whose keyword text has no bytes cannot contain a keyword and is skipped.
        if (bytes > 0) {
            const QString keywordText = ansiUpper(QString::fromUtf8(utf8, bytes));
            for (const QString& keyword : keywords) {
                // The break keeps a contract from being added once per matching keyword.
                if (keywordText.contains(keyword)) {
                    matches << matchOf(rows);
                    break;
                }
            }
        }
        // done grows by one for every scanned row, matched or not.
        if (progress)
            progress(++done, total);
    }
    return matches;
}

} // namespace search
