/*
 * Shared base for the maintenance tests. SetUp points both the global data folder and the
 * MaintenancePaths at a temporary folder, copies the shipped database to Data/Access/CONTRACT.MDB,
 * creates the picture, attached-file and backup folders, and opens the connection last, once the
 * file exists. The helpers read rows through that connection and list folder contents in name
 * order, so tests can compare whole states as string lists.
 */
#pragma once

#include "base/Globals.h"
#include "db/engine/SqliteConnection.h"
#include "maintenance/Maintenance.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

// A data folder with the shipped database open on a connection, and pictures and attached files beside
// it, as the program lays them out.
class MaintenanceFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        base::globals().dataDir = folder.path();
        paths.dataDir = folder.path();
        paths.databaseDir = folder.path() + QStringLiteral("Data/");
        paths.databaseFile = paths.databaseDir + QStringLiteral("Access/CONTRACT.MDB");
        paths.backupFolder = folder.path() + QStringLiteral("Backup/");
        testsupport::copyShippedDatabase(paths.databaseFile);
        QDir().mkpath(paths.imagesDir());
        QDir().mkpath(paths.filesDir());
        QDir().mkpath(paths.backupFolder);
        connection.open(paths.databaseFile);
    }

    void addDossier(const QString& name) {
        // The name goes into the SQL without quoting, so the names tests pass must not contain a
        // single quote.
        connection.execute(QStringLiteral("INSERT INTO PROFILES (LoginName) VALUES ('%1')").arg(name));
    }

    // Steps through every row of the query and collects the first column of each as text; an empty
    // result gives an empty list.
    QStringList column(const QString& jetSql) {
        QStringList values;
        db::SqliteStatement statement = connection.prepare(jetSql);
        while (statement.step())
            values << statement.textValue(0);
        return values;
    }

    QStringList dossiers() { return column(QStringLiteral("SELECT LoginName FROM PROFILES ORDER BY ID")); }
    QStringList history() { return column(QStringLiteral("SELECT Description FROM BACKUP ORDER BY Id")); }

    // Names of the files of a folder, in name order.
    static QStringList filesOf(const QString& dir) {
        // Hidden is included so that dot-files and hidden leftovers count as well.
        return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    static QStringList entriesOf(const QString& dir) {
        // Unlike filesOf, this also lists folders, so a working folder left behind shows up in the
        // comparison.
        return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    testsupport::TempFolder folder;
    maintenance::MaintenancePaths paths;
    db::SqliteConnection connection;
    // A plain Progress, passed where a test does not check what gets reported.
    maintenance::Progress quiet;
};
