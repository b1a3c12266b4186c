#pragma once

#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A copy of the shipped empty database in a temporary folder, on a connection of its own: for the layers
// whose code is handed its connection.
class OwnDatabaseFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString file = folder.file(QStringLiteral("CONTRACT.MDB"));
        testsupport::copyShippedDatabase(file);
        connection.open(file);
    }

    qint64 insert(const QString& jetSql) {
        connection.execute(jetSql);
        return connection.lastInsertId();
    }

    testsupport::TempFolder folder;
    db::SqliteConnection connection;
};
