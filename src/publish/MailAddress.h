#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace publish {

struct MailAddress {
    QString name; // may be empty
    QString address;
};

// The addresses of a typed list, separated by commas or semicolons; each is "adresse@domaine" or
// "Nom <adresse@domaine>" (a name may be quoted and hold commas). Throws AppError naming an entry that
// is no address.
QList<MailAddress> ParseAddressList(const QString& typed);

// True for one address without spaces, brackets or line breaks, with a local part and a domain.
bool IsMailAddress(const QString& address);

// "Nom <adresse>" for a header, the name encoded as the header rules say.
QByteArray FormatAddress(const MailAddress& address);

} // namespace publish
