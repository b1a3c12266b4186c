#pragma once

#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "contracts/ContractsFixture.h"
#include "publish/Report.h"
#include "publish/ReportCommands.h"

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
class ReportFixture : public ContractsFixture {
  protected:
    void SetUp() override {
        ContractsFixture::SetUp();
        base::globals().reportsDir = testsupport::programDir() + QStringLiteral("Reports/");
        base::setDialogs(&dialogs);
        publish::SetReportOutput(&recorded);
    }
    void TearDown() override {
        publish::SetReportOutput(nullptr);
        base::setDialogs(nullptr);
        ContractsFixture::TearDown();
    }

    qint64 addContract(qint64 dossier, const QString& title, const QString& number = QString()) {
        return insert(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, NoContract) VALUES (%1, '%2', '%3')")
                .arg(dossier)
                .arg(title, number));
    }

    base::ScriptedDialogs dialogs;
    RecordedReports recorded;
};
