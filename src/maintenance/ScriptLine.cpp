/*
 * Classifies each line of an update script by the directive name it starts with and extracts its
 * arguments. ClassifyScriptLine tries the names of LeadingNames in order and keeps the first that
 * the trimmed line begins with, so the table's order decides between names sharing a start. The
 * argument helpers read the text between the first pair of braces or parentheses, and
 * QuotedArguments further splits it at commas and strips the quotes.
 */
#include "maintenance/ScriptLine.h"

#include <array>
#include <utility>

namespace maintenance {

namespace {

// Longer names before the names they begin with.
const std::array<std::pair<const char*, Directive>, 18> LeadingNames{{
    {"NotFieldType", Directive::NotFieldType},
    {"NotFieldExists", Directive::NotFieldExists},
    {"FieldExists", Directive::FieldExists},
    {"NotTableExists", Directive::NotTableExists},
    {"TableExists", Directive::TableExists},
    {"TableEmpty", Directive::TableEmpty},
    {"ConvertStatScript", Directive::ConvertStatScript},
    {"ReplaceStringInStatScript", Directive::ReplaceStringInStatScript},
    {"ConvertQueryScript", Directive::ConvertQueryScript},
    {"ReplaceStringInQueryScript", Directive::ReplaceStringInQueryScript},
    {"ExtractImageToJpegCopy", Directive::ExtractImageToJpegCopy},
    {"ExtractImageToJpeg", Directive::ExtractImageToJpeg},
    {"ExtractJpegImage", Directive::ExtractJpegImage},
    {"ResizeBitmapDataBaseInWhiteRect", Directive::ResizeBitmapInWhiteRect},
    {"ResizeBitmapInDataBase", Directive::ResizeBitmapInDataBase},
    {"ConvertBitmapToJpegInDataBase", Directive::ConvertBitmapToJpegInDataBase},
    {"CompactDataBase", Directive::CompactDataBase},
    {"SqlExe", Directive::SqlExe},
}};

// Strips one pair of matching quotes: 'PHOTO' and "PHOTO" give PHOTO, while "PHOTO' and a lone
// quote stay as written.
QString unquoted(QString argument) {
    argument = argument.trimmed();
    if (argument.size() >= 2 && argument.front() == argument.back() &&
        (argument.front() == QLatin1Char('"') || argument.front() == QLatin1Char('\'')))
        return argument.mid(1, argument.size() - 2);
    return argument;
}

QString between(const QString& line, QChar open, QChar close) {
    const qsizetype start = line.indexOf(open);
    if (start < 0)
        return QString();
    // The close mark is searched only after the open one, so "(a(b)c)" yields "a(b".
    const qsizetype end = line.indexOf(close, start + 1);
    return end < 0 ? QString() : line.mid(start + 1, end - start - 1);
}

} // namespace

bool ScriptLine::isGuard() const {
    // Relies on the guards being declared together in Directive, from NotFieldType to TableEmpty.
    return directive >= Directive::NotFieldType && directive <= Directive::TableEmpty;
}

bool ScriptLine::isAction() const {
    // Every directive declared from ConvertStatScript onwards counts as an action.
    return directive >= Directive::ConvertStatScript;
}

bool ScriptLine::isBlockEnd() const {
    // Any line whose trimmed text starts with END in any case counts, so "ENDIF" and "end" both
    // close a block.
    return text.trimmed().left(3).compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
}

ScriptLine ClassifyScriptLine(const QString& line) {
    ScriptLine result{Directive::None, line};
    // Checked on the untrimmed line, so only "//" in the first column makes a comment.
    if (line.startsWith(QLatin1String("//"))) {
        result.directive = Directive::Comment;
        return result;
    }
    const QString start = line.trimmed();
    for (const auto& [name, directive] : LeadingNames) {
        // Case-sensitive: "  TableExists(CLIENT)" is a TableExists guard, but
        // "tableexists(CLIENT)" stays None.
        if (start.startsWith(QLatin1String(name))) {
            result.directive = directive;
            // The white-box variant has also been written as a resize line that names it further on.
            if (directive == Directive::ResizeBitmapInDataBase &&
                start.contains(QLatin1String("ResizeBitmapDataBaseInWhiteRect")))
                result.directive = Directive::ResizeBitmapInWhiteRect;
            break;
        }
    }
    return result;
}

QString BracedArgument(const QString& line) {
    return between(line, QLatin1Char('{'), QLatin1Char('}'));
}

QString ParenthesisedArgument(const QString& line) {
    return between(line, QLatin1Char('('), QLatin1Char(')')).trimmed();
}

QStringList QuotedArguments(const QString& line) {
    QStringList arguments;
    const QString inside = between(line, QLatin1Char('('), QLatin1Char(')'));
    if (inside.trimmed().isEmpty())
        return arguments;
    // Every comma splits, even one inside quotes: ("A", 'B', 200) gives A, B and 200.
    for (const QString& part : inside.split(QLatin1Char(',')))
        arguments << unquoted(part);
    return arguments;
}

} // namespace maintenance
