/*
 * Parses one definition or script line once in the constructor. It records the bracket positions
 * and the table, column and kind taken from the reference, and the accessors cut the stored line
 * or rebuild SQL column names from those parts.
 */
#include "builders/FieldLine.h"

namespace builders {

FieldLine::FieldLine(const QString& line) : m_line(line) {
    m_open = line.indexOf(QLatin1Char('['));
    // The "]" is searched from the "[" onward, so a "]" in the label is ignored.
    m_close = m_open < 0 ? -1 : line.indexOf(QLatin1Char(']'), m_open);
    if (!hasReference())
        return;
    // For "Nom [Clients.Nom-TEXT] asc", inside is "Clients.Nom-TEXT"; this gives table "Clients"
    // and column "Nom".
    const QString inside = line.mid(m_open + 1, m_close - m_open - 1);
    const qsizetype dash = inside.indexOf(QLatin1Char('-'));
    // Without "-" the whole inside is the table and column; without "." the table stays empty.
    const QString tableColumn = dash < 0 ? inside : inside.left(dash);
    const qsizetype dot = tableColumn.indexOf(QLatin1Char('.'));
    m_table = dot < 0 ? QString() : tableColumn.left(dot).trimmed();
    m_column = (dot < 0 ? tableColumn : tableColumn.mid(dot + 1)).trimmed();
    // The kind comes from the end of the whole inside text, and any other ending stays Text.
    if (inside.endsWith(QLatin1String("DATETIME"), Qt::CaseInsensitive))
        m_kind = FieldKind::Date;
    else if (inside.endsWith(QLatin1String("BOOL"), Qt::CaseInsensitive))
        m_kind = FieldKind::YesNo;
    else if (inside.endsWith(QLatin1String("NUM"), Qt::CaseInsensitive))
        m_kind = FieldKind::Number;
}

QString FieldLine::label() const {
    // Without a "[" the whole line is the label.
    return m_open < 0 ? m_line : m_line.left(m_open);
}

QString FieldLine::reference() const {
    return hasReference() ? m_line.mid(m_open, m_close - m_open + 1) : QString();
}

QString FieldLine::head() const {
    return hasReference() ? m_line.left(m_close + 1) : m_line;
}

QString FieldLine::tail() const {
    return hasReference() ? m_line.mid(m_close + 1) : QString();
}

QString FieldLine::selectColumn() const {
    const QString column = QLatin1Char('[') + m_column + QLatin1Char(']');
    return m_table.isEmpty() ? column : m_table + QLatin1Char('.') + column;
}

QString FieldLine::sortColumn() const {
    return m_table.isEmpty() ? m_column : m_table + QLatin1Char('.') + m_column;
}

} // namespace builders
