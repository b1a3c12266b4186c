#pragma once

#include "MaintenanceFixture.h"

#include "base/Win1252.h"
#include "maintenance/UpdateScript.h"

#include <QRegularExpression>

// The maintenance fixture with a folder of scripts and the log they write.
class UpdateScriptFixture : public MaintenanceFixture {
  protected:
    QString scriptFolder() const { return folder.path() + QStringLiteral("scripts/"); }
    QString logPath() const { return folder.path() + QStringLiteral("Maj.Log"); }

    // Writes the lines as a script of the former program: Windows-1252, CR LF.
    void writeScript(const QString& name, const QStringList& lines) {
        testsupport::writeFile(
            scriptFolder() + name,
            base::win1252::encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    }

    maintenance::UpdateScriptResult run(const QStringList& lines, bool interactive = false) {
        writeScript(QStringLiteral("test.maj"), lines);
        maintenance::UpdateScriptOptions options;
        options.interactive = interactive;
        options.dataDir = folder.path();
        options.installDir = folder.path() + QStringLiteral("install/");
        options.status = [this](const QString& message) { statuses << message; };
        return maintenance::RunUpdateScript(connection, scriptFolder(), QStringLiteral("test.maj"), options);
    }

    // The log's lines without their dates; a dated line must have the form "dd/mm/yyyy-hh:mm:ss : ".
    QStringList logLines() {
        const QString text = base::win1252::decode(testsupport::readFile(logPath()));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        static const QRegularExpression date(QStringLiteral("^\\d\\d/\\d\\d/\\d{4}-\\d\\d:\\d\\d:\\d\\d : "));
        for (QString& line : lines)
            line.remove(date);
        return lines;
    }

    QString value(const QString& jetSql) { return column(jetSql).value(0); }

    QStringList statuses;
};
