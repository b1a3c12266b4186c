#pragma once

#include <QString>
#include <QStringList>

namespace maintenance {

// What a line of an update script asks for.
enum class Directive {
    None, // "END" lines, blank lines and anything unknown
    Comment,
    NotFieldType,
    NotFieldExists,
    FieldExists,
    NotTableExists,
    TableExists,
    TableEmpty,
    ConvertStatScript,
    ReplaceStringInStatScript,
    ConvertQueryScript,
    ReplaceStringInQueryScript,
    ExtractImageToJpeg,
    ExtractImageToJpegCopy,
    ExtractJpegImage,
    ResizeBitmapInDataBase,
    ResizeBitmapInWhiteRect,
    ConvertBitmapToJpegInDataBase,
    CompactDataBase,
    SqlExe,
};

// A line of a script, classified by the directive it starts with (blanks before it allowed), so that a
// statement mentioning a directive's name, such as an UPDATE that writes "TableExists", stays what its
// first word says.
struct ScriptLine {
    Directive directive = Directive::None;
    QString text; // the line as written

    bool isGuard() const;
    bool isAction() const;
    // "END" in any case at the start of the line: where a skipped block ends.
    bool isBlockEnd() const;
};

ScriptLine ClassifyScriptLine(const QString& line);

// The text between the first "{" and the first "}" after it; empty when there is none.
QString BracedArgument(const QString& line);
// The text between the first "(" and the first ")" after it; empty when there is none.
QString ParenthesisedArgument(const QString& line);
// The comma-separated arguments between the parentheses, each without blanks around it and without the
// quote marks that enclose it.
QStringList QuotedArguments(const QString& line);

} // namespace maintenance
