/*
 * Produces the base contract query as a list of text lines. It selects CONTRACT's Id and Id_File,
 * then its content columns, each aliased to its own name. Companies and people are joined through
 * their link tables. The query ends with a WHERE on [CONTRACT].[ID]=-1 and an ordering by title.
 */
#include "search/SearchQuery.h"

namespace search {

QStringList SearchQueryLines() {
    QStringList columns{
        QStringLiteral("State"),      QStringLiteral("Title"),      QStringLiteral("Reference"),
        QStringLiteral("Code"),       QStringLiteral("NoContract"), QStringLiteral("Date_Sign"),
        QStringLiteral("Date_Start"), QStringLiteral("Date_Term"),  QStringLiteral("Length"),
        QStringLiteral("Alarm"),      QStringLiteral("AnnualCost"), QStringLiteral("TacitRenewal"),
        QStringLiteral("Support"),    QStringLiteral("Detail"),     QStringLiteral("Keyword"),
        QStringLiteral("Category"),   QStringLiteral("Location")};
    // The custom columns Misc01 to Misc12 follow the named ones, padded to two digits.
    for (int number = 1; number <= 12; ++number)
        columns << QStringLiteral("Misc%1").arg(number, 2, 10, QLatin1Char('0'));
    QStringList lines{QStringLiteral("SELECT Distinct"), QStringLiteral("  [CONTRACT].[Id],"),
                      QStringLiteral("  [CONTRACT].[Id_File],")};
    // Every column line but the last ends with a comma, because the FROM line comes next.
    for (int i = 0; i < columns.size(); ++i)
        lines << QStringLiteral("  [CONTRACT].[%1] as [%1]").arg(columns[i]) +
                     (i + 1 < columns.size() ? QStringLiteral(",") : QString());
    // Left joins keep contracts that have no linked company or person. A contract with several
    // links yields several joined rows, and the Distinct of the first line folds identical ones
    // together.
    lines << QStringLiteral("FROM ")
          << QStringLiteral(
                 "  ((([CONTRACT] LEFT JOIN [L_COMPANY] ON [CONTRACT].[Id] = [L_COMPANY].[Id_Ref]) "
                 "LEFT JOIN [L_PEOPLE] ON [CONTRACT].[Id] = [L_PEOPLE].[Id_Ref]) "
                 "LEFT JOIN [COMPANY] ON [L_COMPANY].[Id_Company] = [COMPANY].[Id]) "
                 "LEFT JOIN [PEOPLE] ON [L_PEOPLE].[Id_People] = [PEOPLE].[Id]")
          << QStringLiteral("WHERE [CONTRACT].[ID]=-1") << QStringLiteral("ORDER BY [CONTRACT].[Title]");
    return lines;
}

} // namespace search
