/*
 * Turns a typed list of e-mail recipients into name and address pairs and formats one pair for a
 * message header. entries splits the text. parseEntry separates the name from the address and
 * throws AppError for an invalid address. FormatAddress writes a pair back, with the name encoded.
 */
#include "publish/MailAddress.h"

#include "base/AppError.h"
#include "publish/MailEncoding.h"

#include <QRegularExpression>

namespace publish {

namespace {

// The entries of the list: commas and semicolons split it except inside quotes or angle brackets.
QStringList entries(const QString& typed) {
    QStringList found;
    QString current;
    bool inQuotes = false;
    bool inBrackets = false;
    for (const QChar c : typed) {
        if (c == QLatin1Char('"'))
            inQuotes = !inQuotes;
        else if (c == QLatin1Char('<') && !inQuotes)
            inBrackets = true;
        else if (c == QLatin1Char('>') && !inQuotes)
            inBrackets = false;
        if ((c == QLatin1Char(',') || c == QLatin1Char(';')) && !inQuotes && !inBrackets) {
            found << current;
            current.clear();
        } else {
            current += c;
        }
    }
    found << current;
    return found;
}

MailAddress parseEntry(const QString& entry) {
    const QString text = entry.trimmed();
    const qsizetype open = text.lastIndexOf(QLatin1Char('<'));
    MailAddress address;
    if (open >= 0 && text.endsWith(QLatin1Char('>'))) {
        address.address = text.mid(open + 1, text.size() - open - 2).trimmed();
        address.name = text.left(open).trimmed();
        if (address.name.size() >= 2 && address.name.startsWith(QLatin1Char('"')) &&
            address.name.endsWith(QLatin1Char('"')))
            address.name = address.name.mid(1, address.name.size() - 2);
    } else {
        // Without brackets, the whole trimmed entry is the address and the name stays empty.
        address.address = text;
    }
    if (!IsMailAddress(address.address))
        throw base::AppError(
            QStringLiteral("L'adresse « %1 » n'est pas une adresse email valide.").arg(HeaderSafe(text)));
    return address;
}

} // namespace

bool IsMailAddress(const QString& address) {
    // ASCII only: the message is written for servers without the SMTPUTF8 extension.
    static const QRegularExpression pattern(
        QStringLiteral("^[A-Za-z0-9!#$%&'*+/=?^_`{|}~.-]+@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)*$"));
    return pattern.match(address).hasMatch();
}

QList<MailAddress> ParseAddressList(const QString& typed) {
    QList<MailAddress> addresses;
    for (const QString& entry : entries(typed))
        if (!entry.trimmed().isEmpty())
            addresses << parseEntry(entry);
    return addresses;
}

QByteArray FormatAddress(const MailAddress& address) {
    const QByteArray bracketed = '<' + address.address.toUtf8() + '>';
    // A blank name gives just the bracketed address; otherwise the name goes through
    // EncodeDisplayName and is placed before it.
    if (address.name.trimmed().isEmpty())
        return bracketed;
    return EncodeDisplayName(address.name, 6) + ' ' + bracketed;
}

} // namespace publish
