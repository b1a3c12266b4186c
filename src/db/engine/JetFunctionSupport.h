#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <sqlite3.h>

// What the Jet functions registered on a connection share: reading their arguments, giving their results.
namespace db::jetfn {

QString text(sqlite3_value* value);
bool isNull(sqlite3_value* value);
bool isNumber(sqlite3_value* value);
double number(sqlite3_value* value);

void resultText(sqlite3_context* context, const QString& text);
// Jet's True is -1, its False 0.
void resultBoolean(sqlite3_context* context, bool value);

// True (with the result set to Null) when an argument is Null: most of Jet's functions then give Null.
bool anyNull(sqlite3_context* context, int argc, sqlite3_value** argv);
// A count argument (LEFT, MID, SPACE, STRING); false (with the error set) when it is negative or too large.
bool readCount(sqlite3_context* context, sqlite3_value* value, qsizetype& count);
// A number, or a text holding one (decimal comma or point); false (with the error set) otherwise.
bool readNumber(sqlite3_context* context, sqlite3_value* value, double& amount);

// The longest text a value may hold, in bytes: the engine's limit on the connection. A function whose result
// would be longer fails with textTooLong() before building it, as Jet refuses what it cannot hold.
qint64 maximumTextBytes(sqlite3_context* context);
void textTooLong(sqlite3_context* context, const char* function);
// An error of the function, in French; the engine adds it to its own message.
void resultError(sqlite3_context* context, const QString& text);

// Jet's dates carry no time zone: every moment the functions work on is held in UTC terms, so that
// adding hours or days, or reading a day number, never meets a summer-time change of the local clock.
QDateTime momentOf(const QDate& date, const QTime& time);

// A date argument: ISO text, dd/mm/yyyy (mm/dd/yyyy when the day cannot come first), a time alone, or
// Jet's day number (days since 30/12/1899).
// Invalid for a value that is not a date.
QDateTime dateValue(sqlite3_value* value);
QDateTime fromJetDayNumber(double days);
double toJetDayNumber(const QDateTime& moment);

// Rounding of Jet's conversions: halves go to the even neighbour.
double roundHalfEven(double value);

// Registration helper: SQLITE_UTF8, deterministic unless told otherwise.
void define(sqlite3* handle, const char* name, int arguments,
            void (*function)(sqlite3_context*, int, sqlite3_value**), bool deterministic = true);

// A value as Jet's CStr writes it for a French user: decimal comma, dates as dd/mm/yyyy.
QString displayText(sqlite3_value* value);
// Jet's Format(value, format) for dates and numbers; a null text for a Null value.
QString format(sqlite3_value* value, const QString& pattern);

// French names of months (January first) and days (Sunday first), whole and abbreviated.
const QStringList& monthNames();
const QStringList& monthAbbreviations();
const QStringList& dayNames();
const QStringList& dayAbbreviations();

void registerDateFunctions(sqlite3* handle);
void registerTextFunctions(sqlite3* handle);
void registerArithmetic(sqlite3* handle);
void registerStorage(sqlite3* handle);
void registerNumberFunctions(sqlite3* handle);
void registerCharacterFunctions(sqlite3* handle);
void registerAggregates(sqlite3* handle);

} // namespace db::jetfn
