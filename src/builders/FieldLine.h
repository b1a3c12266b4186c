#pragma once

#include <QString>

namespace builders {

enum class FieldKind { Text, Number, YesNo, Date };

// A field line of a definition file or a script: a label, then a field reference
// "[" table "." column "-" type "]", then whatever follows (a sort marker, a filter's condition). Every
// part is read from the reference itself, so a label holding "-" cannot change the column or the kind.
class FieldLine {
  public:
    explicit FieldLine(const QString& line);

    bool hasReference() const { return m_open >= 0 && m_close > m_open; }
    // The text before the first "[", trailing blanks kept.
    QString label() const;
    // From the first "[" to the first "]", both included.
    QString reference() const;
    // The line cut after its reference (label and reference).
    QString head() const;
    // The text after the reference.
    QString tail() const;
    QString table() const { return m_table; }
    QString column() const { return m_column; }
    FieldKind kind() const { return m_kind; }
    // table + ".[" + column + "]"
    QString selectColumn() const;
    // table + "." + column
    QString sortColumn() const;

  private:
    QString m_line;
    qsizetype m_open = -1;
    qsizetype m_close = -1;
    QString m_table;
    QString m_column;
    FieldKind m_kind = FieldKind::Text;
};

} // namespace builders
