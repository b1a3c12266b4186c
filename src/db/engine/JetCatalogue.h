#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db::jet {

// What the translator reads of the database itself, beyond its columns' types (Schema): for the statements
// that Jet runs as one and the engine as several (ALTER COLUMN rebuilds a table, SELECT ... INTO creates
// one with the types of the columns it copies) and for those whose shape depends on the data (the columns
// of a crosstab without its list of values).
class Catalogue {
  public:
    virtual ~Catalogue() = default;

    struct Column {
        QString name;
        QString declaredType; // as declared: TEXT(128), INT16, DATETIME, ...
        QString collation;    // empty for the engine's default
        bool notNull = false;
        QString defaultValue; // in the engine's SQL; empty when none
        int keyPosition = 0;  // 1, 2, ... in the table's primary key; 0 when not in it
        bool autoIncrement = false;
    };
    // The columns of a table in their order; empty when there is no such table.
    virtual QList<Column> columns(const QString& table) const = 0;
    // The statements, in the engine's SQL, that create the table's indexes.
    virtual QStringList indexStatements(const QString& table) const = 0;
    // The last key given to a row of the table (never to be given again); 0 when none.
    virtual qint64 lastKey(const QString& table) const = 0;
    // The first column of every row of a query in the engine's SQL, each as a Jet literal ('text', 12, Null).
    virtual QStringList values(const QString& engineSql) const = 0;
};

} // namespace db::jet
