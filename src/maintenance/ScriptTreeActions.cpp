/*
 * Moves saved queries or statistics kept as files into the database. ConvertScriptFiles reads the
 * tree file line by line and inserts one tree row per non-blank line. For each script line it also
 * reads the script's own file and stores its text against the tree row just inserted.
 * ReplaceInStoredScripts edits the stored script texts in place. Both write inside one
 * transaction, and both finish reading before changing rows through a second prepared statement.
 */
#include "maintenance/ScriptTreeActions.h"

#include "base/AppError.h"
#include "base/FileHelpers.h"
#include "base/Globals.h"
#include "base/Win1252.h"
#include "db/engine/SqliteConnection.h"

#include <QRegularExpression>

namespace maintenance {

namespace {

// Folder, tree file, script-file extension and the two tables used for one ScriptKind.
struct KindNames {
    QString folder, treeFile, extension, treeTable, scriptTable;
};

KindNames namesOf(ScriptKind kind) {
    if (kind == ScriptKind::Query)
        return {QStringLiteral("Query/"), QStringLiteral("QueryTree.def"), QStringLiteral(".req"),
                QStringLiteral("SQL_TREE"), QStringLiteral("SQL_QUERY")};
    return {QStringLiteral("Stat/"), QStringLiteral("StatTree.def"), QStringLiteral(".stq"),
            QStringLiteral("STAT_TREE"), QStringLiteral("STAT_QUERY")};
}

QStringList linesOf(const QString& text) {
    // Accepts CRLF, CR and LF line endings alike.
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // Drops the one empty entry a final line break leaves, so a trailing newline adds no blank
    // line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The tree file's lines end with two characters of their own after the title.
QString withoutLastTwo(const QString& text) {
    // Clamped at zero, so a line shorter than two characters gives an empty title.
    return text.left(std::max<qsizetype>(0, text.size() - 2));
}

QString statisticsScript(const QString& text, const QString& countColumn) {
    QStringList lines = linesOf(text);
    // A script of fewer than two lines gets no column; either way the lines are rejoined with
    // CRLF.
    if (lines.size() >= 2)
        lines[1] += QLatin1Char('{') + countColumn + QLatin1Char('}');
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace

void ConvertScriptFiles(db::SqliteConnection& connection, const QString& installDir, ScriptKind kind,
                        const QString& countColumn) {
    const KindNames names = namesOf(kind);
    const QString folder = base::withSlash(installDir) + names.folder;
    const QString treeFile = base::FindFileIgnoringCase(folder, names.treeFile);
    if (treeFile.isEmpty())
        return;
    const QStringList lines = linesOf(base::win1252::readTextFile(treeFile));

    db::Transaction transaction(connection);
    db::SqliteStatement node = connection.prepareNative(
        QStringLiteral(
            "INSERT INTO %1 (Id_File, NodeTitle, NodeLevel, NodePos, NodeType) VALUES (-1, ?, ?, ?, ?)")
            .arg(names.treeTable));
    db::SqliteStatement script = connection.prepareNative(
        QStringLiteral("INSERT INTO %1 (Id_Tree, Query) VALUES (?, ?)").arg(names.scriptTable));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty())
            continue;
        // A tab in the first column marks a script; any other non-blank line is a folder.
        const bool isScript = line.startsWith(QLatin1Char('\t'));
        const QString title = withoutLastTwo(isScript ? line.mid(1) : line).trimmed();
        node.reset();
        node.bind(1, title);
        // Folders go in at level 0 with type 1, scripts at level 1 with type 2.
        node.bind(2, isScript ? 1 : 0);
        // The position is the line's index in the file, blank lines included, so positions keep
        // file order but may have gaps.
        node.bind(3, qint64(i));
        node.bind(4, isScript ? 2 : 1);
        node.run();
        if (!isScript)
            continue;
        // Taken right after the node insert, so the script row points at the tree row just
        // written.
        const qint64 treeId = connection.lastInsertId();
        const QString file = base::FindFileIgnoringCase(folder, title + names.extension);
        // A script whose file is missing keeps its tree row but gets no script row.
        if (file.isEmpty())
            continue;
        QString text = base::win1252::readTextFile(file);
        if (kind == ScriptKind::Statistics)
            text = statisticsScript(text, countColumn);
        script.reset();
        script.bind(1, treeId);
        script.bind(2, text);
        script.run();
    }
    transaction.commit();
}

void ReplaceInStoredScripts(db::SqliteConnection& connection, ScriptKind kind, const QString& before,
                            const QString& after) {
    // An empty search string changes nothing and returns at once.
    if (before.isEmpty())
        return;
    const KindNames names = namesOf(kind);
    db::Transaction transaction(connection);
    db::SqliteStatement read = connection.prepareNative(
        QStringLiteral("SELECT Id, Query FROM %1 WHERE Query IS NOT NULL").arg(names.scriptTable));
    // Only rows whose text contains the search string are collected, each with its replaced text.
    QList<std::pair<qint64, QString>> changed;
    while (read.step()) {
        QString text = read.textValue(1);
        if (!text.contains(before))
            continue;
        changed.append({read.intValue(0), text.replace(before, after)});
    }
    // Ends the read before the updates run.
    read = db::SqliteStatement();
    db::SqliteStatement write =
        connection.prepareNative(QStringLiteral("UPDATE %1 SET Query=? WHERE Id=?").arg(names.scriptTable));
    for (const auto& [id, text] : changed) {
        write.reset();
        write.bind(1, text);
        write.bind(2, id);
        write.run();
    }
    transaction.commit();
}

} // namespace maintenance
