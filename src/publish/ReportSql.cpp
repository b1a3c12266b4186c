/*
 * Produces the SQL text of reports. LoadSqlTemplate reads a Windows-1252 ".rpt" file, drops its
 * caption line and swaps in the caller's WHERE and ORDER BY lines. The query builders return fixed
 * line lists for the contract sheet's detail datasets, each with its WHERE line on a line of its
 * own. The people and company queries share partyLines, which selects the party table's fields
 * through a left join from a link table, filtered on Id_Ref=-1.
 */
#include "publish/ReportSql.h"

#include "base/AppError.h"
#include "base/Win1252.h"
#include "db/Dataset.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace publish {

namespace {

// Overwrites the whole line that FindSqlLine reports for the keyword, so anything else on that
// line is lost. A negative index means no such line and throws an AppError naming only the file's
// base name.
void replaceLine(QStringList& lines, const QString& keyword, const QString& line, const QString& file) {
    const int index = db::FindSqlLine(lines, keyword);
    if (index < 0)
        throw base::AppError(
            QStringLiteral("Le fichier « %1 » n'a pas de ligne « %2 » : le filtre de l'état ne "
                           "peut pas y être placé.")
                .arg(QFileInfo(file).fileName(), keyword));
    lines[index] = line;
}

// One select-list line with the table and field bracketed and renamed to the alias. Every column
// but the last ends with a comma, so the column before FROM must pass last = true.
QStringList column(const QString& table, const QString& field, const QString& alias, bool last = false) {
    return {QStringLiteral("  [%1].[%2] as [%3]").arg(table, field, alias) +
            (last ? QString() : QStringLiteral(","))};
}

QStringList partyLines(const QString& table, const QString& link, const QString& linkKey,
                       const QStringList& fields, int customFields, const QString& order) {
    QStringList lines{QStringLiteral("SELECT")};
    for (const QString& field : fields)
        lines << column(table, field, field);
    lines << column(table, QStringLiteral("ImgMini1"), QStringLiteral("Image"));
    // Aliases are numbered from 1 without padding, while source columns take two digits: number 3
    // gives [Misc03] as [Custom Field 3].
    for (int number = 1; number <= customFields; ++number) {
        // Past the seventh, the custom fields all read the seventh column: the table has no more.
        const int source = std::min(number, 7);
        lines << column(table, QStringLiteral("Misc%1").arg(source, 2, 10, QLatin1Char('0')),
                        QStringLiteral("Custom Field %1").arg(number));
    }
    // The link table drives the join, so every link row appears even when its party row is
    // missing; the party columns are then null. The link's Remark1 becomes the last select column
    // under the alias Remark, distinct from the party's own Remark1.
    lines << column(link, QStringLiteral("Category"), QStringLiteral("Category"))
          << column(link, QStringLiteral("Remark1"), QStringLiteral("Remark"), true)
          << QStringLiteral("FROM [%1] LEFT JOIN [%2] ON [%1].[%3] = [%2].[Id]").arg(link, table, linkKey)
          << QStringLiteral("WHERE [%1].[Id_Ref]=-1").arg(link)
          << QStringLiteral("ORDER BY [%1].[%2]").arg(table, order);
    return lines;
}

} // namespace

QString LoadSqlTemplate(const QString& file, const QString& where, const QString& orderBy) {
    QStringList lines =
        base::win1252::readTextFile(file).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    // Splitting on all three line-break forms leaves an empty last element when the file ends with
    // a break. Removing it keeps the join from adding a trailing newline.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // The first line is the caption and is dropped even when it is the only line, which yields an
    // empty result; a later clause replacement then throws.
    if (!lines.isEmpty())
        lines.removeFirst();
    // An empty clause leaves the file's own line untouched. The replacement puts exactly one space
    // after the keyword.
    if (!where.isEmpty())
        replaceLine(lines, QStringLiteral("WHERE"), QStringLiteral("WHERE ") + where, file);
    if (!orderBy.isEmpty())
        replaceLine(lines, QStringLiteral("ORDER BY"), QStringLiteral("ORDER BY ") + orderBy, file);
    return lines.join(QLatin1Char('\n'));
}

// Fourteen people fields plus seven custom fields, each read from its own Misc column, ordered by
// name.
QStringList ReportQueryPeopleLines() {
    return partyLines(QStringLiteral("PEOPLE"), QStringLiteral("L_PEOPLE"), QStringLiteral("Id_People"),
                      {QStringLiteral("Name"), QStringLiteral("NickName"), QStringLiteral("Address"),
                       QStringLiteral("City"), QStringLiteral("CP"), QStringLiteral("Nationality"),
                       QStringLiteral("Country"), QStringLiteral("BirthDay"), QStringLiteral("Phone"),
                       QStringLiteral("Fax"), QStringLiteral("Email"), QStringLiteral("WebSite"),
                       QStringLiteral("Remark1"), QStringLiteral("Remark2")},
                      7, QStringLiteral("Name"));
}

// Ten company fields plus twelve custom fields; custom fields 8 through 12 all repeat Misc07.
// Ordered by title.
QStringList ReportQueryCompanyLines() {
    return partyLines(QStringLiteral("COMPANY"), QStringLiteral("L_COMPANY"), QStringLiteral("Id_Company"),
                      {QStringLiteral("Title"), QStringLiteral("Name"), QStringLiteral("Address"),
                       QStringLiteral("City"), QStringLiteral("CP"), QStringLiteral("Country"),
                       QStringLiteral("Phone"), QStringLiteral("Fax"), QStringLiteral("Email"),
                       QStringLiteral("WebSite")},
                      12, QStringLiteral("Title"));
}

// The image, file and event queries are fixed lists that keep their Id_Ref=-1 WHERE line apart so
// it can be replaced whole.
QStringList ReportQueryImgLines() {
    return {QStringLiteral("SELECT"),
            QStringLiteral("  [CONTRACTIMG].[Title] as [Title],"),
            QStringLiteral("  [CONTRACTIMG].[ImgMini] as [Image]"),
            QStringLiteral("FROM [CONTRACTIMG]"),
            QStringLiteral("WHERE [CONTRACTIMG].[Id_Ref]=-1"),
            QStringLiteral("ORDER BY [CONTRACTIMG].[Title]")};
}

QStringList ReportQueryFileLines() {
    return {QStringLiteral("SELECT"),
            QStringLiteral("  [CONTRACTFILE].[FileName] as [FileName],"),
            QStringLiteral("  [CONTRACTFILE].[FileType] as [FileType],"),
            QStringLiteral("  [CONTRACTFILE].[FileSize] as [FileSize],"),
            QStringLiteral("  [CONTRACTFILE].[FileIcon] as [FileIcon]"),
            QStringLiteral("FROM [CONTRACTFILE]"),
            QStringLiteral("WHERE [CONTRACTFILE].[Id_Ref]=-1"),
            QStringLiteral("ORDER BY [CONTRACTFILE].[FileType], [CONTRACTFILE].[FileName]")};
}

QStringList ReportQueryEventLines() {
    return {QStringLiteral("SELECT"),
            QStringLiteral("  [EVENT].[DateEvent] as [DateEvent],"),
            QStringLiteral("  [EVENT].[Description] as [Description]"),
            QStringLiteral("FROM [EVENT]"),
            QStringLiteral("WHERE [EVENT].[Id_Ref]=-1"),
            QStringLiteral("ORDER BY [EVENT].[DateEvent]")};
}

} // namespace publish
