/*
 * Implements the sql command, which runs one SQL statement given as a single argument on the main
 * connection. A statement that yields columns prints a tab-separated header and one line per row,
 * each value formatted by its column kind. Any other statement is run and prints a change count.
 * Text after a semicolon outside quotes and brackets is refused before the session starts.
 */
#include "cli/SqlCommand.h"

#include "app/Startup.h"
#include "cli/CliSession.h"
#include "cli/Console.h"
#include "db/Field.h"
#include "db/engine/JetSelectTypes.h"
#include "db/engine/SqliteConnection.h"

#include <QRegularExpression>
#include <vector>

namespace cli {

namespace {

// Whether the statement changes rows; the engine's change count means nothing after any other statement.
bool changesRows(const QString& statement) {
    // Matches a leading INSERT, UPDATE or DELETE in any case, after spaces or opening parentheses.
    // " (update T set x = 1" matches, while "SELECT" does not.
    static const QRegularExpression verb(QStringLiteral("^[\\s(]*(INSERT|UPDATE|DELETE)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    return verb.match(statement).hasMatch();
}

// The engine would run the first of several statements and drop the others without a word.
bool holdsSeveralStatements(const QString& statement) {
    // closing holds the character that ends the current quoted or bracketed span, and is null
    // outside one. Semicolons inside such a span are skipped.
    QChar closing;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!closing.isNull()) {
            if (c == closing)
                closing = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            closing = c;
        } else if (c == QLatin1Char('[')) {
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char(';')) {
            // A semicolon followed only by whitespace is allowed: "SELECT 1;  " is one statement,
            // while "SELECT 1; SELECT 2" is two.
            return !statement.mid(i + 1).trimmed().isEmpty();
        }
    }
    return false;
}

void printRows(db::SqliteConnection& connection, const QString& jetSql, db::SqliteStatement& statement) {
    const int columns = statement.columnCount();
    std::vector<db::FieldKind> kinds;
    QStringList header;
    // Set when any column has no recognized declared type. This is the only case in which the Jet
    // type analysis below runs.
    bool computed = false;
    for (int c = 0; c < columns; ++c) {
        kinds.push_back(db::fieldKindOfDeclaredType(statement.columnDeclType(c)));
        computed = computed || kinds.back() == db::FieldKind::Unknown;
        header << oneLine(statement.columnName(c));
    }
    // An expression has no declared type; a date computed from dates (Max(Date_Term), Date()+30) still
    // prints as the program shows dates, not as the engine stores them.
    if (computed) {
        const QList<db::jet::ValueType> types = db::jet::selectTypes(jetSql, &connection.schema());
        // The analysed types are used only when there is exactly one per column; otherwise the
        // kinds stay as declared.
        for (int c = 0; c < columns && types.size() == columns; ++c) {
            if (kinds[std::size_t(c)] == db::FieldKind::Unknown && types[c] == db::jet::ValueType::Date)
                kinds[std::size_t(c)] = db::FieldKind::DateTime;
        }
    }
    printLine(header.join(QLatin1Char('\t')));
    QStringList values;
    while (statement.step()) {
        values.clear();
        for (int c = 0; c < columns; ++c)
            values << oneLine(db::displayText(kinds[std::size_t(c)], statement.value(c)));
        printLine(values.join(QLatin1Char('\t')));
    }
}

} // namespace

int sqlCommand(const QString& dataDir, const QStringList& args) {
    if (args.size() != 1 || args.first().trimmed().isEmpty()) {
        printError(QStringLiteral("La commande sql attend une seule instruction SQL."));
        return 2;
    }
    if (holdsSeveralStatements(args.first())) {
        printError(QStringLiteral("La commande sql n'exécute qu'une instruction à la fois."));
        return 2;
    }
    CliSession session(dataDir);
    if (!session.start())
        return 1;
    db::SqliteConnection& connection = app::mainConnection();
    db::SqliteStatement statement = connection.prepare(args.first());
    if (statement.columnCount() > 0) {
        printRows(connection, args.first(), statement);
        return 0;
    }
    // A statement without columns runs once. Its change count is printed only for the row-changing
    // verbs, and 0 otherwise.
    const int changed = statement.run();
    printLine(QString::number(changesRows(args.first()) ? changed : 0));
    return 0;
}

} // namespace cli
