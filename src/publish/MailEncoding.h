#pragma once

#include <QByteArray>
#include <QString>

// The encodings of an Internet message: what a header or a file name may hold, and how bodies are
// written as seven-bit lines.
namespace publish {

// The text without its line breaks: a CR or LF in a header value would start a header of its own.
QString HeaderSafe(const QString& text);

// A header text as it may be written: unchanged when it is printable ASCII, else as RFC 2047 encoded
// words (UTF-8, base64) separated by folding line breaks, no line longer than 76 characters when the
// first one already holds `used` (the header's name and ": ").
QByteArray EncodeHeaderText(const QString& text, int used);

// A display name for an address header: quoted when it holds specials, encoded when it is not ASCII.
QByteArray EncodeDisplayName(const QString& name, int used);

// The file name parameters of an attachment part: `name` (RFC 2047, for older readers) for the
// Content-Type and `filename` (RFC 2231 when not ASCII, continued over several parameters when long) for
// the Content-Disposition, each on a folded line after its ";".
QByteArray TypeNameParameter(const QString& fileName);
QByteArray DispositionFileNameParameter(const QString& fileName);

// Base64 in lines of 76 characters, each ended by CR LF.
QByteArray Base64Lines(const QByteArray& bytes);

// Quoted-printable (RFC 2045) of UTF-8 text whose line breaks are CR LF.
QByteArray QuotedPrintable(const QByteArray& utf8);

} // namespace publish
