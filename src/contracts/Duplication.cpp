/*
 * Duplicates a contract inside SQLite with INSERT … SELECT statements that RowCopier builds from a
 * table's column list, together with the child rows the request names and the stored files of
 * pages and attachments. DuplicateContract makes one ContractCopy per copy. The copy's rows are
 * written inside a db::Transaction that is committed before keep() is called, so a throw before
 * that point leaves the destructor to remove every file the copy placed. The contract row must be
 * copied before its children, because children() takes the new contract Id from contract(). After
 * each copy, the code counter may be raised and the progress callback runs.
 */
#include "contracts/Duplication.h"

#include "base/AppError.h"
#include "contracts/CodeNumbering.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "db/engine/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace contracts {

namespace {

// Wraps a table or column name in double quotes so that it is used as an SQL identifier.
QString quoted(const QString& name) {
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Copies rows of a table, each with every column but Id; the columns named in overrides take the values
// given to copy() instead, in the same order.
class RowCopier {
  public:
    // Example: with columns Id, Code, Title and Id_Ref and the overrides {"Id_Ref"}, the statement
    // is INSERT INTO "T" ("Code","Title","Id_Ref") SELECT "Code","Title",?2 FROM "T" WHERE Id=?1.
    RowCopier(db::SqliteConnection& connection, const QString& table, const QStringList& overrides)
        : m_connection(connection) {
        QStringList columns, values;
        for (const db::ColumnInfo& column : connection.columns(table)) {
            // Id is left out so that the engine gives the new row its own Id, which copy() then
            // reads with lastInsertId.
            if (column.name.compare(QLatin1String("Id"), Qt::CaseInsensitive) == 0)
                continue;
            columns << quoted(column.name);
            // ?1 is the source row; the replaced columns follow from ?2.
            const int replaced = indexOf(overrides, column.name);
            values << (replaced >= 0 ? QStringLiteral("?%1").arg(replaced + 2) : quoted(column.name));
        }
        m_sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE Id=?1")
                    .arg(quoted(table), columns.join(QLatin1Char(',')), values.join(QLatin1Char(',')));
    }

    // The new row's Id; -1 when the source row is gone.
    qint64 copy(qint64 sourceId, const QVariantList& values = {}) {
        // Prepared again on every call from the text built once in the constructor.
        db::SqliteStatement insert = m_connection.prepareNative(m_sql);
        insert.bindInt(1, sourceId);
        for (int i = 0; i < values.size(); ++i)
            insert.bind(i + 2, values[i]);
        insert.run();
        // When no source row has the Id, the SELECT yields nothing, no row is inserted and
        // changes() is 0.
        return m_connection.changes() > 0 ? m_connection.lastInsertId() : -1;
    }

  private:
    // The match ignores case, so an override name need not match the schema's spelling.
    static int indexOf(const QStringList& names, const QString& name) {
        for (int i = 0; i < names.size(); ++i)
            if (names[i].compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }

    db::SqliteConnection& m_connection;
    QString m_sql;
};

// The table name goes straight into the statement text, and only the contract Id is bound.
QList<qint64> childRows(db::SqliteConnection& connection, const QString& table, qint64 contractId) {
    db::SqliteStatement rows =
        connection.prepareNative(QStringLiteral("SELECT Id FROM %1 WHERE Id_Ref=? ORDER BY Id").arg(table));
    rows.bindInt(1, contractId);
    QList<qint64> ids;
    while (rows.step())
        ids << rows.intValue(0);
    return ids;
}

// One copy of a contract: its rows, then the stored files of its pages and attachments, which the copy
// removes again unless it is kept.
class ContractCopy {
  public:
    ContractCopy(db::TDataModule1& module, qint64 sourceId) : m_module(module), m_sourceId(sourceId) {}
    // Only the files are removed here. The rows are left to the transaction.
    ~ContractCopy() {
        if (m_kept)
            return;
        for (const QString& path : m_placed)
            QFile::remove(path);
    }
    ContractCopy(const ContractCopy&) = delete;
    ContractCopy& operator=(const ContractCopy&) = delete;

    // With a null code, the Code column is copied from the source unchanged.
    qint64 contract(const QString* code) {
        QStringList overrides;
        QVariantList values;
        if (code) {
            overrides << QStringLiteral("Code");
            values << *code;
        }
        m_newId = RowCopier(connection(), QStringLiteral("CONTRACT"), overrides).copy(m_sourceId, values);
        if (m_newId < 0)
            throw base::AppError(QStringLiteral("L'enregistrement a été supprimé."));
        return m_newId;
    }

    // The rows of a table that belong to the source contract; with a stored file per row when path is set.
    void children(const QString& table, QString (db::TDataModule1::*path)(qint64) const = nullptr) {
        // Id_Ref is replaced by m_newId, which is -1 until contract() has run.
        RowCopier copier(connection(), table, {QStringLiteral("Id_Ref")});
        for (const qint64 row : childRows(connection(), table, m_sourceId)) {
            const qint64 copy = copier.copy(row, {m_newId});
            if (path)
                copyFile((m_module.*path)(row), (m_module.*path)(copy));
        }
    }

    void keep() { m_kept = true; }

  private:
    db::SqliteConnection& connection() { return m_module.connection(); }

    void copyFile(const QString& source, const QString& target) {
        // A missing source is skipped, and an existing target is left alone. Neither is added to
        // m_placed, so the destructor never removes a file this copy did not write.
        if (!QFileInfo::exists(source) || QFileInfo::exists(target))
            return;
        // QFile::copy writes a temporary file and renames it: a failed copy leaves no half-written target.
        if (!QFile::copy(source, target))
            throw base::AppError(
                QStringLiteral("Impossible de copier le fichier \"%1\" vers \"%2\".")
                    .arg(QDir::toNativeSeparators(source), QDir::toNativeSeparators(target)));
        // Recorded only after a successful copy.
        m_placed << target;
    }

    db::TDataModule1& m_module;
    qint64 m_sourceId;
    qint64 m_newId = -1;
    QStringList m_placed;
    bool m_kept = false;
};

} // namespace

QList<qint64> DuplicateContract(db::TDataModule1& module, qint64 sourceId, const DuplicationRequest& request,
                                const std::function<void(int)>& progress) {
    QList<qint64> copies;
    for (int k = 1; k <= request.count; ++k) {
        // Example: firstNumber 10 and count 3 give the numbers 10, 11 and 12; with prefix "A" and
        // an empty suffix, the first code is "A10".
        const qint64 number = request.firstNumber + k - 1;
        const QString code = request.prefix + QString::number(number) + request.suffix;
        // Declared outside the transaction block so that it outlives the transaction, and its file
        // cleanup on a throw runs after the transaction object is gone.
        ContractCopy copy(module, sourceId);
        {
            db::Transaction transaction(module.connection());
            copies << copy.contract(request.increment ? &code : nullptr);
            if (request.images)
                copy.children(QStringLiteral("CONTRACTIMG"), &db::TDataModule1::pageImagePath);
            if (request.files)
                copy.children(QStringLiteral("CONTRACTFILE"), &db::TDataModule1::attachedFilePath);
            if (request.people)
                copy.children(QStringLiteral("L_PEOPLE"));
            if (request.companies)
                copy.children(QStringLiteral("L_COMPANY"));
            if (request.events)
                copy.children(QStringLiteral("EVENT"));
            transaction.commit();
        }
        // Only after commit, so files are kept only for rows that were committed.
        copy.keep();
        // The counter is only ever raised, never lowered, and only when codes were generated.
        if (request.increment && number > ReadCodeCounter())
            WriteCodeCounter(static_cast<int>(number));
        // k is the number of copies finished so far, from 1 to count.
        if (progress)
            progress(k);
    }
    return copies;
}

} // namespace contracts
