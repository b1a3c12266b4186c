#pragma once

#include <QString>
#include <QStringList>

// What the Jet translator writes differs from one engine to the next only in these forms; the reading
// of Jet text and the shape of the rewriting stay the same for any engine behind the program.
//
// Another engine behind the same callers brings: its EngineSyntax (the embedded engine's is sqliteSyntax(),
// JetSyntax.cpp), its Schema and Catalogue (SqliteSchema, JetSqliteCatalogue), and its own definitions of
// the engine functions these forms call (jet_left, jet_stored, jet_date_plus, ...: registered on the
// embedded engine's connection by registerJetExtensions). The translator's calls that take no syntax use
// the embedded engine's; nothing else in it names an engine.
namespace db::jet {

// Jet's arithmetic operators: + - * / \ Mod ^.
enum class Arithmetic { Add, Subtract, Multiply, Divide, IntegerDivide, Modulo, Power };
// Jet's arithmetic on dates, which are numbers of days to it: date + days, date - days, date - date.
enum class DateArithmetic { AddDays, SubtractDays, DaysBetween };

class EngineSyntax {
  public:
    virtual ~EngineSyntax() = default;

    virtual QString quoteName(const QString& name) const = 0;
    virtual QString textLiteral(const QString& text) const = 0;
    // iso is "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
    virtual QString dateLiteral(const QString& iso) const = 0;
    virtual QString boolLiteral(bool value) const = 0;
    // Jet's & : a Null operand counts as an empty text. An operand that cannot be Null says so.
    struct Operand {
        QString text;
        bool mayBeNull = true;
    };
    virtual QString concatenation(const QList<Operand>& operands) const = 0;
    // Jet's arithmetic where the engine's own operator would answer otherwise: on texts (+ joins two texts,
    // a number in a text is read as Jet reads it), on a zero divisor, for / between integers, \, Mod, ^.
    virtual QString arithmetic(Arithmetic operation, const QString& left, const QString& right) const = 0;
    // left is a date; right a number of days, or a date for DaysBetween.
    virtual QString dateArithmetic(DateArithmetic operation, const QString& left,
                                   const QString& right) const = 0;
    // A date as Jet's day number: days since 30/12/1899, the time as a fraction of a day.
    virtual QString dayNumber(const QString& date) const = 0;
    // The smaller and the larger of two values of one type (texts by the case-blind rule when the first says
    // so); Null when either is Null.
    virtual QString smaller(const QString& a, const QString& b) const = 0;
    virtual QString larger(const QString& a, const QString& b) const = 0;
    // A date or a number as text, the way a French user reads it (dd/mm/yyyy, decimal comma); Null stays
    // Null.
    virtual QString displayText(const QString& value) const = 0;
    // A value written into table.column, converted as Jet converts it for that column (a date or number
    // written as text, a number into a text column) and refused, naming the column, when the column
    // cannot hold it (not a date, not a number, too long for its declared size, out of its range).
    virtual QString storedValue(const QString& value, const QString& table, const QString& column) const = 0;
    // The engine's name for a Jet function (given in upper case, without a trailing $); empty when the
    // function is not one of Jet's.
    virtual QString functionName(const QString& jetName) const = 0;
    // Jet's TOP n [PERCENT] of a query.
    struct Top {
        QString count; // as written; empty when the query has no TOP
        bool percent = false;
        bool distinct = false;
        QString query;      // the query without its TOP, in the engine's forms
        QString from;       // its FROM clause up to the ORDER BY, when rows tied with the last are kept
        QString orderTerms; // its ORDER BY terms; empty when no ties are kept
    };
    // Appended to the query in place of Jet's TOP.
    virtual QString limitClause(const Top& top) const = 0;
    // The statement that keeps a table's increasing key from giving again any key up to lastKey.
    virtual QString keepLastKey(const QString& table, qint64 lastKey) const = 0;
    // The hidden key that tells a table's rows apart, whatever its declared keys.
    virtual QString rowKey() const = 0;
    // Appended to an ORDER BY or GROUP BY expression so that text compares as Jet compares it.
    virtual QString caseBlindCollation() const = 0;
    // The declared type for a Jet column type (upper case, no spaces) and its size or precision ("" if
    // none); empty when the type is not one of Jet's.
    virtual QString columnType(const QString& jetType, const QStringList& size) const = 0;
    virtual bool isAutoIncrement(const QString& jetType) const = 0;
    // Index names are per table in Jet, per database in most engines.
    virtual QString indexName(const QString& table, const QString& index) const = 0;
};

// The embedded engine's forms.
const EngineSyntax& sqliteSyntax();

} // namespace db::jet
