/*
 * Gathers the tables a statement names, each with its column types from the schema, and the
 * aliases given to them. Each name that is not a keyword is looked up in the schema only once. A
 * name the schema holds no columns for is remembered as not a table. type() and table() resolve a
 * qualifier through the aliases first, falling back to the qualifier as a table name. An
 * unqualified column is searched for in every gathered table.
 */
#include "db/engine/JetColumns.h"

#include "db/engine/JetExpression.h"

#include <QSet>

namespace db::jet {

StatementColumns::StatementColumns(const Tokens& tokens, const Schema* schema) {
    if (!schema)
        return;
    // Names whose schema lookup came back empty, kept so that the same name is not looked up again
    // later in the statement.
    QSet<QString> notTables;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        if (!tokens[i].isName() || isKeyword(tokens[i]))
            continue;
        const QString name = tokens[i].name().toUpper();
        if (notTables.contains(name))
            continue;
        if (!m_tables.contains(name)) {
            const QHash<QString, ValueType> columns = schema->columnTypes(tokens[i].name());
            if (columns.isEmpty()) {
                notTables.insert(name);
                continue;
            }
            m_tables.insert(name, columns);
        }
        // "CONTRACT AS C" or "CONTRACT C" names the table C.
        qsizetype next = nextSolid(tokens, i + 1);
        // The optional AS is skipped, so the solid token after it is the alias candidate.
        if (next < tokens.size() && tokens[next].isWord("AS"))
            next = nextSolid(tokens, next + 1);
        if (next < tokens.size() && tokens[next].isName() && !isKeyword(tokens[next])) {
            const qsizetype after = nextSolid(tokens, next + 1);
            // A name followed by "." or "(" is a qualifier or a function call, not an alias. So in
            // "CONTRACT C WHERE", C maps to CONTRACT, while in "CONTRACT, C.X" nothing is
            // recorded.
            if (after == tokens.size() || !(tokens[after].isSymbol(".") || tokens[after].isSymbol("(")))
                m_aliases.insert(tokens[next].name().toUpper(), name);
        }
    }
}

ValueType StatementColumns::type(const QString& qualifier, const QString& column) const {
    const QString name = column.toUpper();
    if (!qualifier.isEmpty()) {
        const QString upper = qualifier.toUpper();
        const auto table = m_tables.constFind(m_aliases.value(upper, upper));
        return table == m_tables.constEnd() ? ValueType::Unknown : table->value(name, ValueType::Unknown);
    }
    bool found = false;
    ValueType type = ValueType::Unknown;
    for (const QHash<QString, ValueType>& columns : m_tables) {
        const auto match = columns.constFind(name);
        if (match == columns.constEnd())
            continue;
        // Several tables may hold the column. The type stays known only while every one of them
        // gives the same type, and the first disagreement makes it Unknown.
        if (found && *match != type)
            return ValueType::Unknown;
        found = true;
        type = *match;
    }
    return type;
}

QString StatementColumns::table(const QString& qualifier, const QString& column) const {
    const QString name = column.toUpper();
    if (!qualifier.isEmpty()) {
        const QString upper = qualifier.toUpper();
        const QString table = m_aliases.value(upper, upper);
        const auto columns = m_tables.constFind(table);
        return columns != m_tables.constEnd() && columns->contains(name) ? table : QString();
    }
    QString found;
    for (auto table = m_tables.constBegin(); table != m_tables.constEnd(); ++table) {
        if (!table->contains(name))
            continue;
        // A column held by two of the statement's tables is ambiguous, so no table is returned.
        if (!found.isEmpty())
            return {};
        found = table.key();
    }
    return found;
}

} // namespace db::jet
