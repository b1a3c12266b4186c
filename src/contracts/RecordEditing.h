#pragma once

#include "contracts/CommandStates.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class SqliteConnection;
}

namespace contracts {

// Length and Alarm steps: an empty value becomes 1, any other grows by 1.
QVariant IncrementedCount(const QVariant& value);
// A value above 1 shrinks by 1; an empty value, 0 or 1 gives 1 (the buttons never produce 0).
QVariant DecrementedCount(const QVariant& value);

// Date picker steps: a day that the target month lacks becomes that month's last day.
QDate StepMonths(const QDate& date, int months);
QDate StepYears(const QDate& date, int years);

// The pick list of a COMBOITEMS column, read from the table's first row: an empty line on top, then one
// value per stored line, sorted (French order, case-blind) when asked. Throws AppError for a name that is
// not a column name.
QStringList PickListItems(db::SqliteConnection& connection, const QString& comboColumn, bool sorted);

// The fixed list of the state button, in this order.
QStringList StateItems();

// The badge colour of a stored state: SIGNE green, PROJET olive, ARCHIVE navy, anything else near-white.
QColor StateBadgeColour(const QString& state);
// How much the badge's gloss is lowered: 17 for PROJET, 0 otherwise.
int StateBadgeGlossReduction(const QString& state);
// The badge text is always white.
QColor StateBadgeTextColour();

// The program's currency symbol from the system's: the old French franc symbols "F", "FF" and "FR"
// (compared in capitals) give the euro sign, as does a system that names none.
QString ProgramCurrencySymbol(const QString& systemSymbol);
// The symbol that amounts are shown with; the euro sign until set.
QString CurrencySymbol();
void SetCurrencySymbol(const QString& symbol);

// "#######0.00" as French regional settings write it: 1250.5 -> "1250,50" (no grouping). Generated
// pages and files that other programs read ask for the point.
QString AmountNumberText(double amount, QChar decimalMark = QLatin1Char(','));
// "#######0.00 " + the currency symbol: 1250.5 -> "1250,50 €".
QString AmountText(double amount);
// An amount as typed: "1250,50", "1250.50", "1 250,50 €", "-3" ... (the euro sign or the currency
// symbol left in place). Nothing for anything else; an empty text gives 0.
std::optional<double> ParseAmountText(const QString& text);

// What the record area says in place of fields that would take no typing: which command to use when no
// dossier is open, or when the open one has no contract yet. Empty when there is a contract to show.
QString EmptyRecordHint(const CommandInputs& inputs);

} // namespace contracts
