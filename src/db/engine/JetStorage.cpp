// What Jet does with a value written into a column by a statement: a date or a number given as text is
// read as the French user wrote it, a number put into a text column becomes its text, and what the column
// cannot hold is refused, naming the column, so that the statement changes nothing rather than storing a
// text that reads back empty.
#include "base/DateText.h"
#include "db/engine/JetColumnLimits.h"
#include "db/engine/JetFunctionSupport.h"
#include "db/engine/JetSchema.h"

#include <cmath>
#include <memory>

namespace db::jetfn {

namespace {

// What the column's declaration allows; read once per statement.
struct Target {
    enum class Kind { Text, Date, Integer, Decimal, YesNo, Other };
    Kind kind = Kind::Other;
    int size = 0; // characters, for a text column; 0 when unlimited
    qint64 low = 0, high = 0;
    QString field;
};

Target* readTarget(sqlite3_context* context, sqlite3_value** argv) {
    auto* target = new Target;
    target->field = text(argv[2]);
    const QByteArray table = text(argv[1]).toUtf8(), column = target->field.toUtf8();
    const char* declared = nullptr;
    if (sqlite3_table_column_metadata(sqlite3_context_db_handle(context), nullptr, table.constData(),
                                      column.constData(), &declared, nullptr, nullptr, nullptr,
                                      nullptr) == SQLITE_OK &&
        declared) {
        const QString type = QString::fromUtf8(declared);
        switch (jet::typeOfDeclaredColumn(type)) {
        case jet::ValueType::Text:
            target->kind = Target::Kind::Text;
            target->size = jet::textSizeOfDeclaredColumn(type);
            break;
        case jet::ValueType::Date:
            target->kind = Target::Kind::Date;
            break;
        case jet::ValueType::Boolean:
            target->kind = Target::Kind::YesNo;
            break;
        case jet::ValueType::Number:
            target->kind = jet::integerRangeOfDeclaredColumn(type, target->low, target->high)
                               ? Target::Kind::Integer
                               : Target::Kind::Decimal;
            break;
        default:
            break;
        }
    }
    return target;
}

void refuse(sqlite3_context* context, const Target& target, sqlite3_value* value, const char* expected) {
    resultError(context,
                QStringLiteral("Type de données incompatible dans le champ « %1 » : « %2 » n'est pas %3.")
                    .arg(target.field, text(value), QLatin1String(expected)));
}

bool writtenNumber(sqlite3_value* value, double& number) {
    if (isNumber(value)) {
        number = sqlite3_value_double(value);
        return true;
    }
    QString source = text(value).trimmed();
    // Digits grouped by thousands, as a French user writes them.
    source.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
    source.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    number = source.toDouble(&ok);
    return ok && std::isfinite(number);
}

void storeInteger(sqlite3_context* context, const Target& target, sqlite3_value* value) {
    qint64 whole = 0;
    if (sqlite3_value_type(value) == SQLITE_INTEGER) {
        whole = sqlite3_value_int64(value);
    } else {
        double number = 0;
        if (!writtenNumber(value, number)) {
            refuse(context, target, value, "un nombre");
            return;
        }
        const double rounded = roundHalfEven(number);
        if (!(std::fabs(rounded) < 9.2e18)) {
            resultError(
                context,
                QStringLiteral("Dépassement de capacité du champ numérique « %1 ».").arg(target.field));
            return;
        }
        whole = static_cast<qint64>(rounded);
    }
    if (whole < target.low || whole > target.high) {
        resultError(context,
                    QStringLiteral("Dépassement de capacité du champ numérique « %1 » : %2 n'est pas "
                                   "entre %3 et %4.")
                        .arg(target.field, displayText(value))
                        .arg(target.low)
                        .arg(target.high));
        return;
    }
    sqlite3_result_int64(context, whole);
}

void storeText(sqlite3_context* context, const Target& target, sqlite3_value* value) {
    if (isNumber(value)) {
        resultText(context, displayText(value));
        return;
    }
    if (sqlite3_value_type(value) != SQLITE_TEXT || target.size <= 0 ||
        sqlite3_value_bytes(value) <= target.size) {
        sqlite3_result_value(context, value);
        return;
    }
    const qsizetype characters = text(value).toUcs4().size();
    if (characters <= target.size) {
        sqlite3_result_value(context, value);
        return;
    }
    resultError(context,
                QStringLiteral("Le champ « %1 » est trop petit pour accepter la quantité de données que "
                               "vous essayez d'ajouter : %2 caractères pour %3 au plus.")
                    .arg(target.field)
                    .arg(characters)
                    .arg(target.size));
}

// Yes is -1 whatever non-zero number is written, so that `= -1`, `= True` and the sums of the column
// count it; the words a user types for yes or no are taken in English and in French.
void storeYesNo(sqlite3_context* context, const Target& target, sqlite3_value* value) {
    double number = 0;
    if (!isNumber(value)) {
        static const QStringList yes = {QStringLiteral("true"), QStringLiteral("yes"), QStringLiteral("on"),
                                        QStringLiteral("vrai"), QStringLiteral("oui")};
        static const QStringList no = {QStringLiteral("false"), QStringLiteral("no"), QStringLiteral("off"),
                                       QStringLiteral("faux"), QStringLiteral("non")};
        const QString word = text(value).trimmed().toLower();
        if (yes.contains(word)) {
            sqlite3_result_int(context, -1);
            return;
        }
        if (no.contains(word)) {
            sqlite3_result_int(context, 0);
            return;
        }
    }
    if (!writtenNumber(value, number)) {
        refuse(context, target, value, "une valeur Oui/Non");
        return;
    }
    sqlite3_result_int(context, number != 0 ? -1 : 0);
}

// jet_stored(value, table, column)
void jetStored(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* cached = static_cast<const Target*>(sqlite3_get_auxdata(context, 2));
    std::unique_ptr<Target> read;
    if (!cached) {
        read.reset(readTarget(context, argv));
        // The engine keeps the copy for the next rows, or lets it go at once.
        sqlite3_set_auxdata(context, 2, new Target(*read),
                            [](void* data) { delete static_cast<Target*>(data); });
    }
    const Target* target = cached ? cached : read.get();
    sqlite3_value* value = argv[0];
    if (isNull(value) || sqlite3_value_type(value) == SQLITE_BLOB) {
        sqlite3_result_value(context, value);
        return;
    }
    switch (target->kind) {
    case Target::Kind::Date: {
        const QDateTime moment = dateValue(value);
        if (!moment.isValid())
            refuse(context, *target, value, "une date");
        else
            resultText(context, base::datetext::toIso(moment));
        return;
    }
    case Target::Kind::Decimal: {
        double number = 0;
        if (isNumber(value))
            sqlite3_result_value(context, value);
        else if (writtenNumber(value, number))
            sqlite3_result_double(context, number);
        else
            refuse(context, *target, value, "un nombre");
        return;
    }
    case Target::Kind::Integer:
        storeInteger(context, *target, value);
        return;
    case Target::Kind::Text:
        storeText(context, *target, value);
        return;
    case Target::Kind::YesNo:
        storeYesNo(context, *target, value);
        return;
    case Target::Kind::Other:
        break;
    }
    sqlite3_result_value(context, value);
}

} // namespace

void registerStorage(sqlite3* handle) {
    define(handle, "jet_stored", 3, jetStored);
}

} // namespace db::jetfn
