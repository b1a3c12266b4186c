/*
 * Turns one Jet statement into the ordered engine statements that carry it out, reading the
 * database through a Catalogue where one translated statement cannot do the work.
 * translateStatements picks a handler by the statement's first word. ALTER COLUMN and CREATE INDEX
 * ... WITH DISALLOW NULL rebuild the table through rebuildTable, and SELECT ... INTO creates its
 * target from the source columns or guessed item types, then inserts. INSERT without a column list
 * gets the table's columns written in, and TRANSFORM runs its values query first. A handler
 * returns an empty list when the statement is not of its shape, and the statement is then
 * translated alone.
 */
#include "db/engine/JetStatements.h"

#include "base/AppError.h"
#include "db/engine/JetCatalogue.h"
#include "db/engine/JetColumns.h"
#include "db/engine/JetCrosstab.h"
#include "db/engine/JetDdl.h"
#include "db/engine/JetDialect.h"
#include "db/engine/JetSelectTypes.h"
#include "db/engine/JetSyntax.h"

#include <algorithm>

namespace db::jet {

namespace {

// A column's declaration as the catalogue tells it, its key aside.
QString declaration(const EngineSyntax& syntax, const Catalogue::Column& column) {
    // The parts go in the order name, type, collation, NOT NULL, DEFAULT; the default is appended
    // exactly as the catalogue's text.
    QString sql = syntax.quoteName(column.name);
    if (!column.declaredType.isEmpty())
        sql += QLatin1Char(' ') + column.declaredType;
    if (!column.collation.isEmpty())
        sql += QStringLiteral(" COLLATE ") + column.collation;
    if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!column.defaultValue.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultValue;
    return sql;
}

// The columns of a table being made, with its key: an increasing key is declared with its column, any
// other key after the columns.
QString tableDefinition(const EngineSyntax& syntax, const QList<Catalogue::Column>& columns,
                        const QStringList& declarations) {
    QStringList parts;
    QList<std::pair<int, QString>> key;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (columns[i].keyPosition > 0)
            key.append({columns[i].keyPosition, syntax.quoteName(columns[i].name)});
    }
    // Sorted by key position, so the clause keeps the key's own order: columns A and B at
    // positions 2 and 1 give (B, A).
    std::sort(key.begin(), key.end());
    for (qsizetype i = 0; i < columns.size(); ++i) {
        // With a one-column key, a column marked autoIncrement is declared by the syntax's COUNTER
        // type in place of its catalogue declaration; keyDeclared below then leaves out the
        // PRIMARY KEY clause.
        if (columns[i].autoIncrement && key.size() == 1)
            parts << syntax.quoteName(columns[i].name) + QLatin1Char(' ') +
                         syntax.columnType(QStringLiteral("COUNTER"), {});
        else
            parts << declarations[i];
    }
    const bool keyDeclared =
        key.size() == 1 && std::any_of(columns.begin(), columns.end(),
                                       [](const auto& c) { return c.autoIncrement && c.keyPosition > 0; });
    if (!key.isEmpty() && !keyDeclared) {
        QStringList names;
        for (const auto& [position, name] : key)
            names << name;
        parts << QStringLiteral("PRIMARY KEY (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// The table made again with the columns declared as given, its rows copied through the expressions given,
// its indexes rebuilt and its last key kept, so that no key is ever given twice.
QStringList rebuildTable(const EngineSyntax& syntax, const Catalogue& catalogue, const QString& table,
                         const QList<Catalogue::Column>& columns, const QStringList& declarations,
                         const QStringList& copied) {
    // The new table is built under the name jet_rebuild_ followed by the table name, and it is
    // renamed once the old one is dropped.
    const QString rebuilt = syntax.quoteName(QStringLiteral("jet_rebuild_") + table);
    QStringList names;
    for (const Catalogue::Column& column : columns)
        names << syntax.quoteName(column.name);
    QStringList statements;
    statements << QStringLiteral("CREATE TABLE ") + rebuilt + QLatin1Char(' ') +
                      tableDefinition(syntax, columns, declarations);
    // names gives each target column and copied the matching source expression, and both lists
    // follow the catalogue's column order.
    statements << QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                      .arg(rebuilt, names.join(QStringLiteral(", ")), copied.join(QStringLiteral(", ")),
                           syntax.quoteName(table));
    // These are read now, while the list is built, because the DROP TABLE below removes the old
    // indexes and its sequence row when the statements run.
    const QStringList indexes = catalogue.indexStatements(table);
    const qint64 lastKey = catalogue.lastKey(table);
    statements << QStringLiteral("DROP TABLE ") + syntax.quoteName(table);
    statements << QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(rebuilt, syntax.quoteName(table));
    // The saved index statements name the original table, so they come only after the rename has
    // given that name back.
    statements << indexes;
    // A value of 0 means no sequence row was found, so there is no counter to carry over.
    if (lastKey > 0)
        statements << syntax.keepLastKey(table, lastKey);
    return statements;
}

// ALTER TABLE t ALTER [COLUMN] c type...: the table is made again with the column's new type, the column's
// values converted as Jet converts them, or refused.
QStringList alterColumn(const Tokens& tokens, const EngineSyntax& syntax, const Catalogue& catalogue) {
    const qsizetype end = statementEnd(tokens);
    qsizetype i = nextSolid(tokens, 0);                  // ALTER
    i = nextSolid(tokens, nextSolid(tokens, i + 1) + 1); // after TABLE
    if (i >= end || !tokens[i].isName())
        return {};
    const QString table = tokens[i].name();
    qsizetype action = nextSolid(tokens, i + 1);
    // Only ALTER [COLUMN] is handled here; ADD, DROP and the rest return empty and are translated
    // alone.
    if (action >= end || !tokens[action].isWord("ALTER"))
        return {};
    qsizetype column = nextSolid(tokens, action + 1);
    if (column < end && tokens[column].isWord("COLUMN"))
        column = nextSolid(tokens, column + 1);
    if (column >= end || !tokens[column].isName())
        return {};
    const QString name = tokens[column].name();
    QList<Catalogue::Column> columns = catalogue.columns(table);
    // No columns means no such table, which is refused here rather than left to the engine.
    if (columns.isEmpty())
        throw base::AppError(
            QStringLiteral("La table « %1 » n'existe pas dans la base de données.").arg(table));
    const auto altered = std::find_if(columns.begin(), columns.end(), [&](const Catalogue::Column& c) {
        return c.name.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (altered == columns.end())
        throw base::AppError(
            QStringLiteral("La colonne « %1 » n'existe pas dans la table « %2 ».").arg(name, table));
    const QString rebuilt = QStringLiteral("jet_rebuild_") + table;
    QStringList declarations, copied;
    for (const Catalogue::Column& c : columns) {
        const QString quoted = syntax.quoteName(c.name);
        // The check compares addresses: altered points into this same list, so only the altered
        // column takes the new declaration.
        if (&c == &*altered) {
            declarations << translateColumnDefinition(tokens, column, end, syntax);
            // The old value goes through syntax.storedValue, given the rebuilt table's name and
            // this column's name, where the new declaration lives.
            copied << syntax.storedValue(quoted, rebuilt, c.name);
        } else {
            declarations << declaration(syntax, c);
            copied << quoted;
        }
    }
    // The new type replaces the old one, and the key stays where it was.
    altered->autoIncrement = false;
    // autoIncrement was cleared just above, so tableDefinition keeps the translated declaration
    // instead of writing COUNTER; keyPosition is left untouched.
    return rebuildTable(syntax, catalogue, table, columns, declarations, copied);
}

// CREATE INDEX ... WITH DISALLOW NULL: the indexed columns become NOT NULL (the table is made again for it,
// and refused if a row has no value there), then the index is made.
QStringList indexDisallowingNull(const Tokens& tokens, const EngineSyntax& syntax,
                                 const Catalogue& catalogue) {
    const qsizetype end = statementEnd(tokens);
    const qsizetype on = findTopLevel(tokens, 0, end, "ON");
    const qsizetype with = findTopLevel(tokens, 0, end, "WITH");
    // DISALLOW is searched from WITH on, and all three words must be found at top level; otherwise
    // the statement is translated alone.
    const qsizetype disallow = findTopLevel(tokens, with, end, "DISALLOW");
    if (on == end || with == end || disallow == end)
        return {};
    const qsizetype tableToken = nextSolid(tokens, on + 1, end);
    const qsizetype open = nextSolid(tokens, tableToken + 1, end);
    // The table name must be followed directly by the opening parenthesis of the column list,
    // before WITH.
    if (tableToken >= end || !tokens[tableToken].isName() || open >= with || !tokens[open].isSymbol("("))
        return {};
    const QString table = tokens[tableToken].name();
    QList<Catalogue::Column> columns = catalogue.columns(table);
    // Unlike ALTER COLUMN, an unknown table is not refused here: the statement goes to translate()
    // alone.
    if (columns.isEmpty())
        return {};
    // Every name token between the parenthesis and WITH that matches a column, case-insensitively,
    // marks that column NOT NULL; names that match no column are ignored.
    for (qsizetype i = open + 1; i < with; ++i) {
        if (!tokens[i].isName())
            continue;
        for (Catalogue::Column& column : columns) {
            if (column.name.compare(tokens[i].name(), Qt::CaseInsensitive) == 0)
                column.notNull = true;
        }
    }
    QStringList declarations, copied;
    for (const Catalogue::Column& column : columns) {
        declarations << declaration(syntax, column);
        copied << syntax.quoteName(column.name);
    }
    // The other columns keep their catalogue declarations and are copied as they are; only the NOT
    // NULL flags differ.
    QStringList statements = rebuildTable(syntax, catalogue, table, columns, declarations, copied);
    // The index itself comes after the rebuild, so it is made on the new table.
    statements << translateDdl(tokens, syntax);
    return statements;
}

// SELECT ... INTO t FROM ...: the table is made with the type, the comparison and the key of each column
// it copies (a text, number or date type for a computed one), then filled.
QStringList selectInto(const Tokens& tokens, qsizetype selectWord, const EngineSyntax& syntax,
                       const Schema* schema, const Catalogue& catalogue) {
    const qsizetype end = statementEnd(tokens);
    const qsizetype into = findTopLevel(tokens, selectWord, end, "INTO");
    const qsizetype from = findTopLevel(tokens, selectWord, end, "FROM");
    if (into >= from || from == end)
        return {};
    const qsizetype target = nextSolid(tokens, into + 1);
    if (target >= from || !tokens[target].isName())
        return {};
    const QString table = tokens[target].name();
    // This is the same query without its INTO target: the tokens before INTO, then everything from
    // FROM on.
    const QString select =
        joinTokens(tokens, 0, into) + QLatin1Char(' ') + joinTokens(tokens, from, tokens.size());

    // The tables of the FROM clause and their aliases.
    const StatementColumns statementColumns(tokens, schema);
    QStringList fromTables;
    // Each name token after FROM for which the catalogue returns columns is taken as a source
    // table, in the order met.
    for (qsizetype i = from + 1; i < end; ++i) {
        if (tokens[i].isName() && !catalogue.columns(tokens[i].name()).isEmpty())
            fromTables << tokens[i].name();
    }
    // Finds the source column of a plain item. A qualifier resolved to its table through
    // statementColumns limits the search to that table; otherwise the first FROM table holding the
    // name wins.
    auto sourceColumn = [&](const QString& qualifier, const QString& name, Catalogue::Column& found) {
        const QString owner = statementColumns.table(qualifier, name);
        for (const QString& candidate : fromTables) {
            if (!owner.isEmpty() && candidate.compare(owner, Qt::CaseInsensitive) != 0)
                continue;
            for (const Catalogue::Column& c : catalogue.columns(candidate)) {
                if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                    found = c;
                    return true;
                }
            }
        }
        return false;
    };

    // The select list, item by item.
    qsizetype start = nextSolid(tokens, selectWord + 1);
    // DISTINCT, TOP n and PERCENT are skipped as selectTypes skips them, so item numbers here
    // match its list.
    for (const char* word : {"DISTINCT", "DISTINCTROW", "ALL"}) {
        if (start < into && tokens[start].isWord(word))
            start = nextSolid(tokens, start + 1);
    }
    if (start < into && tokens[start].isWord("TOP")) {
        start = nextSolid(tokens, nextSolid(tokens, start + 1) + 1);
        if (start < into && tokens[start].isWord("PERCENT"))
            start = nextSolid(tokens, start + 1);
    }
    const QList<ValueType> types = selectTypes(select, schema);
    QList<Catalogue::Column> columns;
    int item = 0;
    for (qsizetype begin = start; begin < into; ++item) {
        qsizetype stop = begin;
        // Items are split at top-level commas as in selectTypes; an empty item is skipped but
        // still counted, which keeps item aligned with types.
        for (int depth = 0; stop < into && !(depth == 0 && tokens[stop].isSymbol(",")); ++stop)
            depth += tokens[stop].isSymbol("(") ? 1 : tokens[stop].isSymbol(")") ? -1 : 0;
        QList<qsizetype> solid;
        for (qsizetype k = begin; k < stop; ++k) {
            if (!tokens[k].isSpace())
                solid << k;
        }
        begin = stop + 1;
        if (solid.isEmpty())
            continue;
        const Token& last = tokens[solid.last()];
        // * or T.*: every column of the one table read.
        if (last.isSymbol("*")) {
            // A star needs exactly one known source table; otherwise the whole statement is
            // translated alone.
            if (fromTables.size() != 1)
                return {};
            columns << catalogue.columns(fromTables.first());
            continue;
        }
        Catalogue::Column column;
        // An alias is read from the last two solid tokens, AS then the name; for Max(D) AS Latest,
        // expressionEnd stops two tokens short of the end.
        const bool alias = solid.size() >= 3 && tokens[solid[solid.size() - 2]].isWord("AS");
        const qsizetype expressionEnd = alias ? solid.size() - 2 : solid.size();
        // Plain means a bare name or name.name, the only forms that copy a source column's
        // declaration.
        const bool plain = (expressionEnd == 1 && tokens[solid[0]].isName()) ||
                           (expressionEnd == 3 && tokens[solid[0]].isName() &&
                            tokens[solid[1]].isSymbol(".") && tokens[solid[2]].isName());
        bool known = false;
        if (plain)
            known = sourceColumn(expressionEnd == 3 ? tokens[solid[0]].name() : QString(),
                                 tokens[solid[expressionEnd - 1]].name(), column);
        if (!known) {
            column = {};
            // A computed item takes the type selectTypes guessed; Unknown leaves declaredType
            // empty, so the column is declared without a type.
            switch (item < types.size() ? types[item] : ValueType::Unknown) {
            case ValueType::Text:
                column.declaredType = syntax.columnType(QStringLiteral("TEXT"), {QStringLiteral("255")});
                break;
            case ValueType::Number:
                column.declaredType = syntax.columnType(QStringLiteral("DOUBLE"), {});
                break;
            case ValueType::Date:
                column.declaredType = syntax.columnType(QStringLiteral("DATETIME"), {});
                break;
            case ValueType::Boolean:
                column.declaredType = syntax.columnType(QStringLiteral("BIT"), {});
                break;
            default:
                break;
            }
            // Unaliased computed items are named from Expr1000 upward by position, so the third
            // item becomes Expr1002.
            column.name = QStringLiteral("Expr%1").arg(1000 + item);
        }
        if (alias)
            column.name = last.name();
        // What a copy keeps of its source: the type, the comparison and the increasing key, not the rules.
        column.notNull = false;
        column.defaultValue.clear();
        // Only an increasing key survives the copy, as a one-column key at position 1; other key
        // parts are dropped.
        column.keyPosition = column.autoIncrement ? 1 : 0;
        columns << column;
    }
    // More than one counter cannot all be the one-column key, so in that case every column loses
    // its counter and key.
    if (std::count_if(columns.begin(), columns.end(), [](const auto& c) { return c.autoIncrement; }) > 1) {
        for (Catalogue::Column& c : columns)
            c.autoIncrement = false, c.keyPosition = 0;
    }
    QStringList declarations, names;
    for (const Catalogue::Column& c : columns) {
        declarations << declaration(syntax, c);
        names << syntax.quoteName(c.name);
    }
    // The result is two statements: the table's creation, then an INSERT that names its columns in
    // order and is filled by the translated query without INTO.
    return {QStringLiteral("CREATE TABLE ") + syntax.quoteName(table) + QLatin1Char(' ') +
                tableDefinition(syntax, columns, declarations),
            QStringLiteral("INSERT INTO ") + syntax.quoteName(table) + QStringLiteral(" (") +
                names.join(QStringLiteral(", ")) + QStringLiteral(") ") + translate(select, syntax, schema)};
}

// INSERT INTO t VALUES (...) or INSERT INTO t SELECT ... names no columns: they are the table's, in their
// order, named so that each value is converted for its own column. Jet text still to translate; empty
// when the statement names its columns.
QString insertNamingColumns(const Tokens& tokens, qsizetype insertWord, const Catalogue& catalogue) {
    // Only INSERT INTO name VALUES or INSERT INTO name SELECT fits; a parenthesis after the name
    // means the columns are already named, which gives an empty result.
    const qsizetype into = nextSolid(tokens, insertWord + 1);
    if (into == tokens.size() || !tokens[into].isWord("INTO"))
        return {};
    const qsizetype name = nextSolid(tokens, into + 1);
    if (name == tokens.size() || !tokens[name].isName())
        return {};
    const qsizetype values = nextSolid(tokens, name + 1);
    if (values == tokens.size() || !(tokens[values].isWord("VALUES") || tokens[values].isWord("SELECT")))
        return {};
    QStringList names;
    for (const Catalogue::Column& column : catalogue.columns(tokens[name].name()))
        names << QLatin1Char('[') + column.name + QLatin1Char(']');
    // An unknown table gives no names and an empty result, so the statement is translated as
    // written.
    if (names.isEmpty())
        return {};
    return joinTokens(tokens, 0, name + 1) + QStringLiteral(" (") + names.join(QStringLiteral(", ")) +
           QStringLiteral(") ") + joinTokens(tokens, values, tokens.size());
}

} // namespace

QStringList translateStatements(const QString& jetSql, const EngineSyntax& syntax, const Schema* schema,
                                const Catalogue* catalogue) {
    // Most statements are one of the engine's: they are told apart without reading them twice.
    const QString head = jetSql.trimmed();
    // This is a cheap test on the text. A false match, such as INTO inside a quoted string, only
    // costs a tokenize, because a handler that finds no shape returns empty.
    const bool several = head.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) ||
                         head.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) ||
                         (head.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) &&
                          head.contains(QLatin1String("DISALLOW"), Qt::CaseInsensitive)) ||
                         head.startsWith(QLatin1String("TRANSFORM"), Qt::CaseInsensitive) ||
                         (head.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
                          head.contains(QLatin1String("INTO"), Qt::CaseInsensitive));
    // Without a catalogue, nothing is read from the database and every statement is translated
    // alone.
    if (catalogue && several) {
        const Tokens tokens = tokenize(jetSql);
        const qsizetype first = nextSolid(tokens, 0);
        if (first < tokens.size()) {
            QStringList statements;
            if (tokens[first].isWord("ALTER"))
                statements = alterColumn(tokens, syntax, *catalogue);
            else if (tokens[first].isWord("INSERT")) {
                const QString named = insertNamingColumns(tokens, first, *catalogue);
                if (!named.isEmpty())
                    statements << translate(named, syntax, schema);
            } else if (tokens[first].isWord("CREATE"))
                statements = indexDisallowingNull(tokens, syntax, *catalogue);
            else if (tokens[first].isWord("SELECT"))
                statements = selectInto(tokens, first, syntax, schema, *catalogue);
            else if (tokens[first].isWord("TRANSFORM")) {
                // TRANSFORM runs its values query against the database now, while translating, and
                // the literals it returns are handed to crosstab() to build the statement.
                const QString valuesQuery = crosstabValuesQuery(tokens, first);
                if (!valuesQuery.isEmpty())
                    statements << translate(
                        crosstab(tokens, first, catalogue->values(translate(valuesQuery, syntax, schema))),
                        syntax, schema);
            }
            // An empty result from any handler falls through to the single translation below.
            if (!statements.isEmpty())
                return statements;
        }
    }
    return {translate(jetSql, syntax, schema)};
}

QStringList translateStatements(const QString& jetSql, const Schema* schema, const Catalogue* catalogue) {
    return translateStatements(jetSql, sqliteSyntax(), schema, catalogue);
}

} // namespace db::jet
