#pragma once

#include <QList>
#include <QString>

namespace db {

// The column definitions of a CREATE TABLE statement as the engine keeps it, to be edited and written
// back: each definition's name and the text that follows it (type and constraints), kept exactly.
// Table constraints (PRIMARY KEY (...), UNIQUE, CHECK, ...) are kept as they are.
class ColumnDeclarations {
  public:
    // False when the text is not a CREATE TABLE with a column list (a virtual table, CREATE ... AS).
    bool parse(const QString& createTable);

    // The declared type of the column (upper case, e.g. "INT16", "TEXT(128)"); empty when unknown.
    QString declaredType(const QString& column) const;
    // Gives the column a new declared type; false when the column is not there.
    bool setDeclaredType(const QString& column, const QString& type);
    // Replaces a collating sequence named from by to in every column definition; returns how many.
    int renameCollation(const QString& from, const QString& to);

    QString text() const;

  private:
    struct Definition {
        QString name; // unquoted
        QString head; // the text up to the end of the name, spaces before it included
        QString type; // the declared type, as written
        QString rest; // constraints and anything after them
        bool column = false;
    };
    qsizetype indexOf(const QString& column) const;

    QString m_prefix; // up to the opening parenthesis included
    QList<Definition> m_definitions;
    QString m_suffix; // from the closing parenthesis on
};

} // namespace db
