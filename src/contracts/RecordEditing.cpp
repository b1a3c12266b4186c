/*
 * Small helpers behind the record form: the step buttons of the Length and Alarm counts and of
 * dates, pick list items, the look of the state badge, the currency symbol and amount text, and
 * the hint shown in place of an empty record. The currency symbol is one process-wide value held
 * in a function-local static; AmountText and ParseAmountText read it, and only SetCurrencySymbol
 * changes it. The remaining functions keep no state.
 */
#include "contracts/RecordEditing.h"

#include "base/AppError.h"
#include "db/engine/FrenchText.h"
#include "db/engine/SqliteConnection.h"

#include <QRegularExpression>
#include <algorithm>

namespace contracts {

namespace {

// The count held by a Length or Alarm value; nothing for an empty or unreadable value.
std::optional<qint64> countOf(const QVariant& value) {
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    // Surrounding blanks are ignored, so " 12 " counts as 12, while "12.5" or "abc" fail
    // toLongLong and count as empty.
    const qint64 n = value.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n;
}

} // namespace

QVariant IncrementedCount(const QVariant& value) {
    const std::optional<qint64> n = countOf(value);
    // 5 gives 6; an empty or unreadable value gives 1.
    return n ? QVariant(*n + 1) : QVariant(qint64(1));
}

QVariant DecrementedCount(const QVariant& value) {
    const std::optional<qint64> n = countOf(value);
    // 3 gives 2; 1, 0, a negative count, an empty or an unreadable value all give 1.
    return (n && *n > 1) ? QVariant(*n - 1) : QVariant(qint64(1));
}

// QDate clamps a missing day to the month's last day, as the picker wants.
QDate StepMonths(const QDate& date, int months) {
    // 31 January plus one month gives the last day of February.
    return date.addMonths(months);
}

QDate StepYears(const QDate& date, int years) {
    return date.addYears(years);
}

QStringList PickListItems(db::SqliteConnection& connection, const QString& comboColumn, bool sorted) {
    // Only the form of the name is checked here, as it is pasted into the SQL text; whether the
    // column exists is left to the statement.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identifier.match(comboColumn).hasMatch())
        throw base::AppError(QStringLiteral("Liste de choix inconnue : « %1 ».").arg(comboColumn));
    db::SqliteStatement statement =
        connection.prepare(QStringLiteral("SELECT %1 FROM COMBOITEMS ORDER BY Id").arg(comboColumn));
    QStringList items;
    // Only the first row is read; no row or a NULL value leaves the list with just the empty entry
    // added below.
    if (statement.step() && !statement.isNull(0)) {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
        items = statement.textValue(0).split(lineBreak);
        // A final line break does not start another value.
        if (!items.isEmpty() && items.last().isEmpty())
            items.removeLast();
    }
    items.prepend(QString());
    if (sorted)
        std::stable_sort(items.begin(), items.end(), db::french::lessThan);
    return items;
}

QStringList StateItems() {
    return {QStringLiteral("SIGNE"), QStringLiteral("PROJET"), QStringLiteral("ARCHIVE")};
}

QColor StateBadgeColour(const QString& state) {
    if (state == QLatin1String("SIGNE"))
        return QColor(0, 128, 0);
    if (state == QLatin1String("PROJET"))
        return QColor(170, 170, 0);
    if (state == QLatin1String("ARCHIVE"))
        return QColor(0, 0, 128);
    return QColor(254, 254, 254);
}

int StateBadgeGlossReduction(const QString& state) {
    return state == QLatin1String("PROJET") ? 17 : 0;
}

QColor StateBadgeTextColour() {
    return QColor(255, 255, 255);
}

namespace {

const QString Euro = QStringLiteral("€");

QString& currencySymbol() {
    static QString symbol = Euro;
    return symbol;
}

} // namespace

QString ProgramCurrencySymbol(const QString& systemSymbol) {
    QString symbol = systemSymbol.trimmed();
    const QString capitals = symbol.toUpper();
    // " ff " is trimmed to "ff", compared as "FF" and gives the euro sign; any other symbol, such
    // as "$", is kept as trimmed.
    if (symbol.isEmpty() || capitals == QLatin1String("F") || capitals == QLatin1String("FF") ||
        capitals == QLatin1String("FR"))
        return Euro;
    return symbol;
}

QString CurrencySymbol() {
    return currencySymbol();
}

void SetCurrencySymbol(const QString& symbol) {
    currencySymbol() = symbol.isEmpty() ? Euro : symbol;
}

QString AmountNumberText(double amount, QChar decimalMark) {
    QString text = QString::number(amount, 'f', 2);
    // A small negative amount such as -0.001 formats as "-0.00" and is shown as zero without a
    // sign.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    return text.replace(QLatin1Char('.'), decimalMark);
}

QString AmountText(double amount) {
    return AmountNumberText(amount) + QLatin1Char(' ') + currencySymbol();
}

std::optional<double> ParseAmountText(const QString& text) {
    QString plain = text;
    // Both the current symbol and the euro sign are removed, and every kind of space, so "1 250,50
    // €" becomes "1250,50" and then "1250.50".
    plain.remove(currencySymbol());
    plain.remove(Euro);
    plain.remove(QLatin1Char(' '));
    plain.remove(QChar(0x00A0)); // no-break space
    plain.remove(QChar(0x202F)); // narrow no-break space
    // A text of only symbols and blanks counts as 0.
    if (plain.isEmpty())
        return 0.0;
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString EmptyRecordHint(const CommandInputs& inputs) {
    // The checks run in priority order: a missing database, then no open dossier, then an empty
    // dossier that is not being edited.
    if (!inputs.databaseExists)
        return QStringLiteral("La base de données est introuvable : aucun dossier ne peut être ouvert.");
    if (!inputs.dossierOpen)
        return inputs.anyDossier ? QStringLiteral("Aucun dossier n'est ouvert.\n\nOuvrez-en un par le menu "
                                                  "Fichier › Ouvrir un dossier.")
                                 : QStringLiteral("Aucun dossier pour l'instant.\n\nCréez-en un par le menu "
                                                  "Fichier › Créer un dossier.");
    if (inputs.empty && !inputs.editing)
        return QStringLiteral("Ce dossier ne contient encore aucun contrat.\n\nAjoutez-en un avec le bouton "
                              "« + » sous l'arborescence (Ctrl+N).");
    return QString();
}

} // namespace contracts
