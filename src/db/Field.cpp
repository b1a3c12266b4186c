/*
 * Converts column values between the form stored in SQLite and the program's own form, and picks a
 * column kind from the declared type text. fieldKindOfDeclaredType classifies a declared type with
 * ordered text tests. fromStored types a stored value by kind, and displayText runs values through
 * it before formatting them. toStored goes the other way: private helpers check typed text against
 * the column, and any refusal throws an AppError that names the field.
 */
#include "db/Field.h"

#include "base/AppError.h"
#include "base/DateText.h"
#include "db/engine/JetColumnLimits.h"
#include "db/engine/JetSchema.h"

#include <cmath>
#include <limits>
#include <utility>

namespace db {

// Tests run in a fixed order and the first match wins. LONGTEXT is tested before the TEXT
// substring so it becomes Memo, and BLOB before INT. Examples: 'varchar(50)' gives Text, 'bigint'
// gives Integer, 'CURRENCY' gives Double, and a blank type gives Unknown.
FieldKind fieldKindOfDeclaredType(const QString& declaredType) {
    const QString type = declaredType.trimmed().toUpper();
    if (type.isEmpty())
        return FieldKind::Unknown;
    if (type.startsWith(QLatin1String("LONGTEXT")) || type.startsWith(QLatin1String("MEMO")))
        return FieldKind::Memo;
    if (type.startsWith(QLatin1String("BOOL")) || type == QLatin1String("BIT"))
        return FieldKind::Boolean;
    if (type.startsWith(QLatin1String("DATE")) || type == QLatin1String("TIME"))
        return FieldKind::DateTime;
    if (type.contains(QLatin1String("BLOB")))
        return FieldKind::Blob;
    if (type.contains(QLatin1String("INT")))
        return FieldKind::Integer;
    if (type.contains(QLatin1String("DOUB")) || type.contains(QLatin1String("REAL")) ||
        type.contains(QLatin1String("FLOA")) || type.contains(QLatin1String("CURRENCY")))
        return FieldKind::Double;
    if (type.contains(QLatin1String("TEXT")) || type.contains(QLatin1String("CHAR")))
        return FieldKind::Text;
    return FieldKind::Unknown;
}

// A null or invalid stored value is NULL for every kind. Yes/no is true for any non-zero number,
// so both -1 and 1 read as true.
QVariant fromStored(FieldKind kind, const QVariant& stored) {
    if (!stored.isValid() || stored.isNull())
        return QVariant();
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::AutoIncrement:
        return QVariant(stored.toLongLong());
    case FieldKind::Double:
        return QVariant(stored.toDouble());
    case FieldKind::Boolean:
        return QVariant(stored.toLongLong() != 0);
    case FieldKind::DateTime: {
        if (stored.typeId() == QMetaType::QDateTime || stored.typeId() == QMetaType::QDate)
            return stored;
        QDate date;
        QTime time;
        bool hasTime = false;
        // Stored text that does not parse as ISO reads as NULL rather than staying text.
        if (!base::datetext::parseIso(stored.toString(), date, time, hasTime))
            return QVariant();
        // A plain date stays a QDate: no time zone to look up for the dates of every row.
        return hasTime ? QVariant(base::datetext::wallClock(date, time)) : QVariant(date);
    }
    case FieldKind::Text:
    case FieldKind::Memo:
        return QVariant(stored.toString());
    case FieldKind::Blob:
        return QVariant(stored.toByteArray());
    case FieldKind::Unknown:
        break;
    }
    // Only Unknown reaches this line, and it keeps the stored value untouched.
    return stored;
}

namespace {

[[noreturn]] void refuse(const FieldInfo& field, const QString& expected) {
    // The message is the field name, a colon, the expectation and a closing point, for example
    // 'Length : un nombre est attendu.'.
    throw base::AppError(QStringLiteral("%1 : %2.").arg(field.name, expected));
}

// The whole numbers a column can hold, by the width its declared type gives it.
std::pair<qlonglong, qlonglong> integerRange(const QString& declaredType) {
    // Both bounds start at the full qlonglong range before the declared type is consulted.
    qint64 low = std::numeric_limits<qlonglong>::min(), high = std::numeric_limits<qlonglong>::max();
    jet::integerRangeOfDeclaredColumn(declaredType, low, high);
    return {low, high};
}

// Text longer than its column's declared size is refused, as the engine refuses it from a statement.
QVariant storedText(const FieldInfo& field, const QVariant& value) {
    const QString text = value.toString();
    const int size = jet::textSizeOfDeclaredColumn(field.declaredType);
    // text.size() counts UTF-16 units, which are never fewer than the characters, so only a string
    // that is too long in units is counted again in code points. With a size of 10, six characters
    // outside the BMP take 12 units but only 6 code points, and they pass. A size of 0 or less
    // checks no limit.
    if (size > 0 && text.size() > size) {
        const qsizetype characters = text.toUcs4().size();
        if (characters > size)
            throw base::AppError(QStringLiteral("Le champ « %1 » est trop petit pour accepter la quantité de "
                                                "données que vous essayez d'ajouter : %2 caractères pour %3 "
                                                "au plus.")
                                     .arg(field.name)
                                     .arg(characters)
                                     .arg(size));
    }
    return QVariant(text);
}

QVariant storedNumber(const FieldInfo& field, const QVariant& value, bool integer) {
    if (value.typeId() == QMetaType::QString) {
        QString text = value.toString().trimmed();
        // Blank typed text stores NULL instead of being refused.
        if (text.isEmpty())
            return QVariant();
        // Thousands separators (plain, no-break and narrow no-break spaces) are dropped, and the
        // decimal comma becomes a point. '1 234,5' reads as 1234.5, while '12,0' typed into a
        // whole-number column becomes '12.0' and is refused.
        text.remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(QLatin1Char(' '));
        text.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        if (integer) {
            const qlonglong number = text.toLongLong(&ok);
            if (!ok)
                refuse(field, QStringLiteral("un nombre entier est attendu"));
            // SQLite would keep any number; the column's declared width is what other tools read.
            const auto [low, high] = integerRange(field.declaredType);
            // For example, if the declared type gives -32768..32767, typing '40000' is refused
            // with that range in the message.
            if (number < low || number > high)
                refuse(field, QStringLiteral("un nombre entier de %1 à %2 est attendu").arg(low).arg(high));
            return QVariant(number);
        }
        const double number = text.toDouble(&ok);
        // "inf" and "nan" read as numbers, but no amount or count is infinite.
        if (!ok || !std::isfinite(number))
            refuse(field, QStringLiteral("un nombre est attendu"));
        return QVariant(number);
    }
    // Numbers that the program computes (keys among them) are stored as given.
    bool ok = false;
    // This path has no range check against the declared type.
    if (integer) {
        const qlonglong number = value.toLongLong(&ok);
        if (!ok)
            refuse(field, QStringLiteral("un nombre entier est attendu"));
        return QVariant(number);
    }
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        refuse(field, QStringLiteral("un nombre est attendu"));
    return QVariant(number);
}

QVariant storedDate(const FieldInfo& field, const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::QDate:
        // An invalid date or date-time stores NULL. A valid one is stored as ISO text.
        return value.toDate().isValid() ? QVariant(base::datetext::toIso(value.toDate())) : QVariant();
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(base::datetext::toIso(value.toDateTime()))
                                            : QVariant();
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (text.isEmpty())
        return QVariant();
    // The displayed form is tried before ISO text, and both are stored as ISO text. refuse never
    // returns, so nothing is needed after the last call.
    const QDateTime shown = base::datetext::fromDisplayMoment(text);
    if (shown.isValid())
        return QVariant(base::datetext::toIso(shown));
    const QDateTime iso = base::datetext::fromIso(text);
    if (iso.isValid())
        return QVariant(base::datetext::toIso(iso));
    refuse(field, QStringLiteral("une date jj/mm/aaaa est attendue"));
}

} // namespace

// NULL gives NULL whatever the kind. Otherwise the field's kind picks the conversion, and Unknown
// passes the value through as given.
QVariant toStored(const FieldInfo& field, const QVariant& value) {
    if (!value.isValid() || value.isNull())
        return QVariant();
    switch (field.kind) {
    case FieldKind::Integer:
    case FieldKind::AutoIncrement:
        return storedNumber(field, value, true);
    case FieldKind::Double:
        return storedNumber(field, value, false);
    case FieldKind::Boolean:
        if (value.typeId() == QMetaType::QString) {
            // ' Oui ', 'true' and '2' give -1. 'non', '0' and 'abc' give 0, since toLongLong
            // yields 0 for text it cannot read.
            const QString text = value.toString().trimmed().toLower();
            if (text.isEmpty())
                return QVariant();
            // Yes is -1, as Jet stores it.
            return QVariant(qlonglong(text == QLatin1String("true") || text == QLatin1String("oui") ||
                                              (text.toLongLong() != 0)
                                          ? -1
                                          : 0));
        }
        return QVariant(qlonglong(value.toBool() ? -1 : 0));
    case FieldKind::DateTime:
        return storedDate(field, value);
    case FieldKind::Text:
        return storedText(field, value);
    case FieldKind::Memo:
        // Unlike Text, Memo values are not checked against a declared size.
        return QVariant(value.toString());
    case FieldKind::Blob:
        return QVariant(value.toByteArray());
    case FieldKind::Unknown:
        break;
    }
    return value;
}

// The value is first brought to the program's form. So a stored -1 in a yes/no column prints '1',
// and ISO date text prints in the display form.
QString displayText(FieldKind kind, const QVariant& given) {
    // Accepts stored values as well as converted ones.
    const QVariant value = kind == FieldKind::Unknown ? given : fromStored(kind, given);
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return base::datetext::toDisplay(value.toDateTime());
    case QMetaType::QDate:
        return base::datetext::toDisplay(value.toDate());
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Double:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 prints as 0.3, and 1234.5
        // prints as 1234.5.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QByteArray:
        // Binary content is summarised by its size: three bytes give '(binaire, 3 octets)'.
        return kind == FieldKind::Blob || kind == FieldKind::Unknown
                   ? QStringLiteral("(binaire, %1 octets)").arg(value.toByteArray().size())
                   : QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

} // namespace db
