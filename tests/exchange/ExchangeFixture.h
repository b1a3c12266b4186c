#pragma once

#include "base/Win1252.h"
#include "contracts/ContractsFixture.h"

#include <QStringList>

// The main connection over a copy of the shipped database, with helpers to put contracts and parties in
// one dossier and read files back.
class ExchangeFixture : public ContractsFixture {
  protected:
    static constexpr int Dossier = 7;

    qint64 contract(const QString& columns, const QString& values, int dossier = Dossier) {
        return insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, %1) VALUES (%2, %3)")
                          .arg(columns)
                          .arg(dossier)
                          .arg(values));
    }
    qint64 person(const QString& name) {
        return insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, '%1')").arg(name));
    }
    qint64 company(const QString& title) {
        return insert(QStringLiteral("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, '%1')").arg(title));
    }
    void linkPerson(qint64 contractId, qint64 personId) {
        insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People) VALUES (%1, %2, %3)")
                   .arg(Dossier)
                   .arg(contractId)
                   .arg(personId));
    }
    void linkCompany(qint64 contractId, qint64 companyId) {
        insert(QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company) VALUES (%1, %2, %3)")
                   .arg(Dossier)
                   .arg(contractId)
                   .arg(companyId));
    }
    // The lines of a file in Windows-1252, split at CR LF (the final one leaves no empty line).
    QStringList fileLines(const QString& path) {
        const QByteArray bytes = testsupport::readFile(path);
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList lines = base::win1252::decode(bytes).split(QStringLiteral("\r\n"));
        lines.removeLast();
        return lines;
    }
};
