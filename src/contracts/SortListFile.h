#pragma once

#include "contracts/SortOrder.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace contracts {

// The sort file as its lines of text, decoded once: the lines the dialog shows and the lines it writes
// back are the same list, so a tick always lands on the line it was made on. The file keeps what it was
// written in: its byte-order mark, its encoding (UTF-8 when the text is valid UTF-8, else Windows-1252)
// and each line's own end (CR LF, LF or CR, none after the last line).
class SortListFile {
  public:
    // A missing file gives no lines; a file that cannot be read throws AppError.
    static SortListFile load(const QString& path);

    const QString& path() const { return m_path; }
    bool exists() const { return m_exists; }

    // The lines that hold text, in file order; lines of blanks only (no-break spaces included) are not
    // sort lines.
    QList<SortLine> sortLines() const;

    // Stores the ticks in character 1 of each sort line, in file order. A file that did not exist is
    // written from the given lines, CR LF, in Windows-1252 (UTF-8 when a caption lies outside it). Throws
    // AppError when the file cannot be written.
    void save(const QList<SortLine>& lines);

  private:
    struct Line {
        QString text;
        QString end;
    };

    QString m_path;
    bool m_exists = false;
    bool m_utf8 = false;
    QByteArray m_byteOrderMark;
    QList<Line> m_lines;

    QString joined() const;
    QByteArray encoded() const;
};

} // namespace contracts
