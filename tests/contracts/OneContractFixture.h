#pragma once

#include "ContractsFixture.h"
#include "base/UserDialogs.h"
#include "contracts/Dossiers.h"

#include <QFile>
#include <QStringList>

// One contract in a dossier of its own, dialogs scripted. The copies of attached files that a test opens
// go to a folder that outlives the test and are made read-only: a test lists them in copies to have them
// removed.
class OneContractFixture : public ContractsFixture {
  protected:
    explicit OneContractFixture(QString dossierTitle) : m_dossierTitle(std::move(dossierTitle)) {}

    void SetUp() override {
        ContractsFixture::SetUp();
        base::setDialogs(&dialogs);
        dossier = contracts::AddDossier(*module, m_dossierTitle, QString());
        contract =
            insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title) VALUES (%1, 'Bail')").arg(dossier));
    }
    void TearDown() override {
        for (const QString& copy : copies) {
            QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(copy);
        }
        base::setDialogs(nullptr);
        ContractsFixture::TearDown();
    }

    base::ScriptedDialogs dialogs;
    int dossier = -1;
    qint64 contract = -1;
    QStringList copies;

  private:
    QString m_dossierTitle;
};
