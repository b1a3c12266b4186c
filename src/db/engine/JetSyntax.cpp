/*
 * Gives the embedded engine's SQL for each form the Jet translator writes. Every method returns a
 * text fragment to be spliced into a query, built only from its arguments and from lookup tables
 * that are filled once on first use. The one instance is reached through sqliteSyntax(). Values
 * are written out through textLiteral and names through quoteName. Many forms are calls to jet_
 * functions, so a name produced here, such as jet_mid from MID, must match a function defined on
 * the connection.
 */
#include "db/engine/JetSyntax.h"

#include <QHash>

namespace db::jet {

namespace {

// True when the name can stand unquoted: not empty, not starting with a digit, and made only of
// letters, digits and underscores. "Clients_Nom" passes; "Clients Nom" does not.
bool isPlainName(const QString& name) {
    if (name.isEmpty() || name[0].isDigit())
        return false;
    for (QChar c : name) {
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    }
    return true;
}

class SqliteSyntax final : public EngineSyntax {
  public:
    // Each double quote inside is doubled and the whole is wrapped in double quotes, so a"b
    // becomes "a""b" and the name cannot close the quoting early.
    QString quoteName(const QString& name) const override {
        QString quoted = name;
        quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') + quoted + QLatin1Char('"');
    }

    // Apostrophes are doubled the same way: l'été becomes 'l''été'.
    QString textLiteral(const QString& text) const override {
        QString quoted = text;
        quoted.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + quoted + QLatin1Char('\'');
    }

    QString dateLiteral(const QString& iso) const override { return textLiteral(iso); }

    // True is -1 as in Jet. The parentheses keep it one operand wherever it is spliced, so after a
    // minus sign it cannot form --, which begins a comment in SQL.
    QString boolLiteral(bool value) const override {
        return value ? QStringLiteral("(-1)") : QStringLiteral("0");
    }

    // The engine's || gives Null when any side is Null, so each operand that may be Null is
    // wrapped in ifnull(...,''). With a that may be Null and b that cannot, the result is
    // (ifnull(a,'') || b).
    QString concatenation(const QList<Operand>& operands) const override {
        QStringList parts;
        for (const Operand& operand : operands)
            parts << (operand.mayBeNull ? QStringLiteral("ifnull(%1,'')").arg(operand.text) : operand.text);
        return QLatin1Char('(') + parts.join(QLatin1String(" || ")) + QLatin1Char(')');
    }

    // The names are indexed by the enum's value, so their order must follow the declaration of
    // Arithmetic. Divide, the fourth, picks jet_divide and gives jet_divide(x, y).
    QString arithmetic(Arithmetic operation, const QString& left, const QString& right) const override {
        static const char* const names[] = {"jet_add",    "jet_subtract",       "jet_multiply",
                                            "jet_divide", "jet_integer_divide", "jet_mod",
                                            "jet_power"};
        return QStringLiteral("%1(%2, %3)")
            .arg(QLatin1String(names[static_cast<int>(operation)]), left, right);
    }

    QString dateArithmetic(DateArithmetic operation, const QString& left,
                           const QString& right) const override {
        static const char* const names[] = {"jet_date_plus", "jet_date_minus", "jet_days_between"};
        return QStringLiteral("%1(%2, %3)")
            .arg(QLatin1String(names[static_cast<int>(operation)]), left, right);
    }

    QString dayNumber(const QString& date) const override {
        return QStringLiteral("jet_day_number(") + date + QLatin1Char(')');
    }

    // With two arguments the engine's min and max are scalar and give Null when either argument is
    // Null.
    QString smaller(const QString& a, const QString& b) const override {
        return QStringLiteral("min(%1, %2)").arg(a, b);
    }
    QString larger(const QString& a, const QString& b) const override {
        return QStringLiteral("max(%1, %2)").arg(a, b);
    }

    QString displayText(const QString& value) const override {
        return QStringLiteral("jet_cstr(") + value + QLatin1Char(')');
    }

    QString storedValue(const QString& value, const QString& table, const QString& column) const override {
        return QStringLiteral("jet_stored(%1, %2, %3)").arg(value, textLiteral(table), textLiteral(column));
    }

    QString functionName(const QString& jetName) const override {
        // IIF and the trims behave in the engine as in Jet; the others are registered on the connection
        // under a prefix, since several (LEFT, RIGHT, DATE, REPLACE, INSTR, FORMAT) clash with the
        // engine's keywords or built-ins of another meaning.
        static const QHash<QString, QString> names = [] {
            QHash<QString, QString> map;
            // Engine built-ins keep their own name in lower case: IIF gives iif. Every other Jet
            // function gets jet_ before its lower-case name: LEFT gives jet_left.
            for (const char* native : {"IIF", "TRIM", "LTRIM", "RTRIM"})
                map.insert(QLatin1String(native), QString::fromLatin1(native).toLower());
            for (const char* jet :
                 {"NZ",         "UCASE",       "LCASE",     "LEN",     "MID",       "LEFT",      "RIGHT",
                  "INSTR",      "YEAR",        "MONTH",     "DAY",     "HOUR",      "MINUTE",    "SECOND",
                  "WEEKDAY",    "DATE",        "NOW",       "TIME",    "DATEADD",   "DATEDIFF",  "DATEPART",
                  "DATESERIAL", "FORMAT",      "CSTR",      "CINT",    "CLNG",      "CDBL",      "CSNG",
                  "CCUR",       "CBOOL",       "CDATE",     "CVDATE",  "DATEVALUE", "TIMEVALUE", "VAL",
                  "ISNULL",     "REPLACE",     "INT",       "FIX",     "SGN",       "SPACE",     "CHR",
                  "ASC",        "STR",         "STRING",    "STRCOMP", "SWITCH",    "CHOOSE",    "SQR",
                  "LOG",        "EXP",         "ABS",       "ROUND",   "ISNUMERIC", "ISDATE",    "INSTRREV",
                  "STRREVERSE", "WEEKDAYNAME", "MONTHNAME", "FIRST",   "LAST",      "STDEV",     "STDEVP",
                  "VAR",        "VARP"})
                map.insert(QLatin1String(jet), QStringLiteral("jet_") + QString::fromLatin1(jet).toLower());
            return map;
        }();
        // value() gives an empty text for a name not in the table, and that empty text is how a
        // function that is not Jet's is reported.
        return names.value(jetName);
    }

    // With PERCENT, p is the query's row count times count over 100, and adding the (p > cast)
    // test to the cast rounds it up. TOP 10 PERCENT of 25 rows gives p = 2.5, then 2 + 1 = 3 rows.
    QString limitClause(const Top& top) const override {
        // PERCENT rounds the count of rows up, as Jet does.
        const QString rows =
            top.percent ? QStringLiteral("(SELECT CAST(p AS INTEGER) + (p > CAST(p AS INTEGER)) FROM "
                                         "(SELECT COUNT(*) * %1 / 100.0 AS p FROM (%2)))")
                              .arg(top.count, top.query)
                        : top.count;
        // Without ORDER BY terms the limit is the count itself. With them, the limit is the number
        // of rows ranked within the count, so rows tied with the last are kept: ranks 1, 2, 2, 4
        // under TOP 2 give LIMIT 3.
        if (top.orderTerms.isEmpty())
            return QStringLiteral(" LIMIT ") + rows;
        return QStringLiteral(
                   " LIMIT (SELECT COUNT(*) FROM (SELECT RANK() OVER (ORDER BY %1) AS jet_rank %2) "
                   "WHERE jet_rank <= %3)")
            .arg(top.orderTerms, top.from.trimmed(), rows);
    }

    // max keeps the sequence from going back. A seq of 50 with lastKey 40 stays 50, and a seq of
    // 30 becomes 40, so the next automatic key is above lastKey.
    QString keepLastKey(const QString& table, qint64 lastKey) const override {
        return QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, %1) WHERE name = %2")
            .arg(lastKey)
            .arg(textLiteral(table));
    }

    QString rowKey() const override { return QStringLiteral("rowid"); }

    QString caseBlindCollation() const override { return QStringLiteral(" COLLATE NOCASE"); }

    // Text types take their width from size, or 255 when none is given. DECIMAL, NUMERIC and DEC
    // take every size part joined by commas, so {10, 2} gives DECIMAL(10,2). Other types come from
    // the table, and a type not in it gives an empty text.
    QString columnType(const QString& jetType, const QStringList& size) const override {
        static const QHash<QString, QString> simple = [] {
            QHash<QString, QString> map;
            auto add = [&map](std::initializer_list<const char*> jet, const char* declared) {
                for (const char* name : jet)
                    map.insert(QLatin1String(name), QLatin1String(declared));
            };
            add({"MEMO", "LONGTEXT", "LONGCHAR", "NOTE", "NTEXT"}, "LONGTEXT COLLATE CONTRATS_FR");
            add({"SHORT", "SMALLINT", "INTEGER2"}, "INT16");
            add({"LONG", "INT", "INTEGER", "INTEGER4"}, "INT32");
            add({"BYTE", "TINYINT", "INTEGER1"}, "TINYINT");
            add({"DOUBLE", "FLOAT", "FLOAT8", "NUMBER", "IEEEDOUBLE"}, "DOUBLE");
            add({"SINGLE", "REAL", "FLOAT4", "IEEESINGLE"}, "REAL");
            add({"CURRENCY", "MONEY"}, "CURRENCY");
            add({"DATETIME", "DATE", "TIME", "TIMESTAMP"}, "DATETIME");
            add({"BIT", "YESNO", "LOGICAL", "LOGICAL1", "BOOLEAN"}, "BOOL");
            // AUTOINCREMENT gives the table a row in sqlite_sequence, which is the row keepLastKey
            // updates.
            add({"COUNTER", "AUTOINCREMENT", "IDENTITY"}, "INTEGER PRIMARY KEY AUTOINCREMENT");
            add({"LONGBINARY", "OLEOBJECT", "IMAGE", "BINARY", "VARBINARY", "GENERAL"}, "BLOB");
            add({"GUID", "UNIQUEIDENTIFIER"}, "GUID");
            return map;
        }();
        static const QStringList texts = {QStringLiteral("TEXT"),     QStringLiteral("VARCHAR"),
                                          QStringLiteral("CHAR"),     QStringLiteral("CHARACTER"),
                                          QStringLiteral("NVARCHAR"), QStringLiteral("NCHAR"),
                                          QStringLiteral("STRING"),   QStringLiteral("ALPHANUMERIC")};
        if (texts.contains(jetType)) {
            const QString width = size.isEmpty() ? QStringLiteral("255") : size.first();
            return QStringLiteral("TEXT(%1) COLLATE CONTRATS_FR").arg(width);
        }
        if (jetType == QLatin1String("DECIMAL") || jetType == QLatin1String("NUMERIC") ||
            jetType == QLatin1String("DEC"))
            return size.isEmpty() ? QStringLiteral("DECIMAL")
                                  : QStringLiteral("DECIMAL(%1)").arg(size.join(QLatin1Char(',')));
        return simple.value(jetType);
    }

    // Must list the same types that columnType maps to INTEGER PRIMARY KEY AUTOINCREMENT.
    bool isAutoIncrement(const QString& jetType) const override {
        return jetType == QLatin1String("COUNTER") || jetType == QLatin1String("AUTOINCREMENT") ||
               jetType == QLatin1String("IDENTITY");
    }

    // Prefixing the table makes index names unique across the database: table Clients with index
    // Nom gives Clients_Nom. An index already named clients_nom is kept, since the prefix is
    // compared case-blind. A result that is not a plain name is quoted.
    QString indexName(const QString& table, const QString& index) const override {
        const QString prefix = table + QLatin1Char('_');
        const QString name = index.startsWith(prefix, Qt::CaseInsensitive) ? index : prefix + index;
        return isPlainName(name) ? name : quoteName(name);
    }
};

} // namespace

// A function-local static, built on the first call and then shared by every caller.
const EngineSyntax& sqliteSyntax() {
    static const SqliteSyntax syntax;
    return syntax;
}

} // namespace db::jet
