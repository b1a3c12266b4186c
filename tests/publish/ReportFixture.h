#pragma once

#include "app/DatabaseConfig.h"
#include "app/Startup.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/UserDialogs.h"
#include "contracts/ContractRules.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "publish/Report.h"
#include "publish/ReportCommands.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Keeps every report handed to the preview, as prepared.
class RecordedReports : public publish::ReportOutput {
  public:
    void show(publish::Report& report, const publish::ReportDocument& document) override {
        titles.push_back(report.title());
        documents.push_back(document);
    }
    std::vector<QString> titles;
    std::vector<publish::ReportDocument> documents;
};

// A copy of the shipped empty database opened on the main connection, the shipped report files, and
// the reports recorded instead of shown.
class ReportFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        base::globals() = base::Globals{};
        base::globals().dataDir = folder.path();
        base::globals().reportsDir = testsupport::programDir() + QStringLiteral("Reports/");
        base::globals().currentDossierId = -1;
        app::databaseConfig().databaseDir = folder.path() + QStringLiteral("Data/");
        base::settings() = base::Settings{};
        const QString file = folder.path() + QStringLiteral("Data/Access/CONTRACT.MDB");
        testsupport::copyShippedDatabase(file);
        connection().open(file);
        module = contracts::CreateMainDataModule(connection(), app::databaseConfig().databaseDir);
        base::setDialogs(&dialogs);
        publish::SetReportOutput(&recorded);
    }
    void TearDown() override {
        publish::SetReportOutput(nullptr);
        base::setDialogs(nullptr);
        module.reset();
        connection().close();
        base::globals().currentDossierId = -1;
    }

    static db::SqliteConnection& connection() { return app::mainConnection(); }

    qint64 insert(const QString& jetSql) {
        connection().execute(jetSql);
        return connection().lastInsertId();
    }
    qint64 addContract(qint64 dossier, const QString& title, const QString& number = QString()) {
        return insert(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (%1, '%2', '%3')")
                .arg(dossier)
                .arg(title, number));
    }

    testsupport::TempFolder folder;
    std::unique_ptr<db::TDataModule1> module;
    base::ScriptedDialogs dialogs;
    RecordedReports recorded;
};
