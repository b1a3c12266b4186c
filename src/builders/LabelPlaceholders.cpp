/*
 * Replaces the two kinds of placeholder a field line's label can hold. One is a catalogue text;
 * the other is the first value of a query run for the open dossier. Both find the placeholder the
 * same way: from its marker to the first "[" or the end of the line, with trailing blanks dropped,
 * so the field reference after it is untouched. Only the first occurrence of each marker is looked
 * for.
 */
#include "builders/LabelPlaceholders.h"

#include "base/TextCatalogue.h"
#include "db/engine/SqliteConnection.h"

namespace builders {

namespace {

// Where the placeholder found at start ends: at the first "[" after it, or at the end of the line.
qsizetype placeholderEnd(const QString& line, qsizetype start) {
    const qsizetype bracket = line.indexOf(QLatin1Char('['), start);
    return bracket < 0 ? line.size() : bracket;
}

// Leaves out the blanks that separate the placeholder from the field reference.
QString withoutTrailingBlanks(QString text) {
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString cleanedLabel(QString text) {
    // Each character of this set is removed wherever it appears in the text, not only at its ends.
    static const QString refused = QStringLiteral("[]-<>=");
    for (const QChar c : refused)
        text.remove(c);
    return text;
}

} // namespace

QString ReplaceStringPlaceholder(const QString& line, const QString& section) {
    static const QString marker = QStringLiteral("#String");
    const qsizetype start = line.indexOf(marker);
    if (start < 0)
        return line;
    const QString placeholder = withoutTrailingBlanks(line.mid(start, placeholderEnd(line, start) - start));
    // Only the "#" is dropped, so "#StringTitle" looks up the key "StringTitle" in the section.
    const QString key = placeholder.mid(1);
    QString result = line;
    // QString::replace changes every copy of the placeholder text in the line, not only the one
    // found.
    result.replace(placeholder, base::GetText(section, key, QStringLiteral("Empty")));
    return result;
}

QString ReplaceSelectPlaceholder(const QString& line, db::SqliteConnection& connection, int dossierId) {
    const qsizetype start = line.indexOf(QLatin1String("SELECT "));
    if (start < 0)
        return line;
    const QString query = withoutTrailingBlanks(line.mid(start, placeholderEnd(line, start) - start));
    db::SqliteStatement statement = connection.prepare(query);
    // Every "?" in the query text is counted. With "... WHERE A=? OR B=?" both parameters 1 and 2
    // get the dossier id.
    const int parameters = int(query.count(QLatin1Char('?')));
    for (int i = 1; i <= parameters; ++i)
        statement.bindInt(i, dossierId);
    QString text;
    // With no row, or no column, the text stays empty and the query simply disappears from the
    // line.
    if (statement.step() && statement.columnCount() > 0)
        text = cleanedLabel(statement.textValue(0));
    QString result = line;
    // The query is replaced by its own text, which was taken from this line. Any copy of it
    // elsewhere in the line is replaced too.
    result.replace(query, text, Qt::CaseInsensitive);
    return result;
}

} // namespace builders
