/*
 * Supplies the database definition and row builders that the statistic tests run against.
 * StatFromExpression gives the FROM clause joining CONTRACT to PEOPLE and COMPANY through their
 * link tables. definitionText wraps that clause with the dossier column and the counted column in
 * CRLF-separated lines, which definition() splits and parses. contract, person and link insert
 * rows through the inherited insert; contract and person return the new Id. A test therefore makes
 * contracts and people first, then links them.
 */
#pragma once

#include "builders/DefinitionFile.h"
#include "contracts/ContractsFixture.h"

// Contracts in two dossiers, with people and companies linked to them, and the FROM expression of the
// statistics joining CONTRACT to both through their link tables.
inline QString StatFromExpression() {
    return QStringLiteral(
        "(((CONTRACT LEFT JOIN L_PEOPLE ON CONTRACT.Id = L_PEOPLE.Id_Ref) LEFT JOIN PEOPLE ON "
        "L_PEOPLE.Id_People = PEOPLE.Id) LEFT JOIN L_COMPANY ON CONTRACT.Id = L_COMPANY.Id_Ref) LEFT JOIN "
        "COMPANY ON L_COMPANY.Id_Company = COMPANY.Id");
}

class StatFixture : public ContractsFixture {
  protected:
    static QString definitionText() {
        return QStringLiteral("Tables\r\n") + StatFromExpression() +
               QStringLiteral("\r\nDossier\r\n"
                              "CONTRACT.Id_File\r\n"
                              "[COUNT FIELD]\r\n"
                              "CONTRACT.Id\r\n");
    }
    builders::DataBaseDefinition definition() const {
        return builders::DataBaseDefinition(builders::SplitScriptLines(definitionText()));
    }

    // The first arg fills %1 with the dossier, and the three-string arg then fills %2, %3 and %4.
    // cost goes in unquoted, so the default "NULL" stores a null AnnualCost and "2.5" stores a
    // number.
    qint64 contract(int dossier, const QString& title, const QString& state, const QString& cost = "NULL") {
        return insert(QStringLiteral("INSERT INTO CONTRACT (Id_File, Title, State, AnnualCost) "
                                     "VALUES (%1, '%2', '%3', %4)")
                          .arg(dossier)
                          .arg(title, state, cost));
    }
    qint64 person(int dossier, const QString& name, const QString& city) {
        return insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name, City) VALUES (%1, '%2', '%3')")
                          .arg(dossier)
                          .arg(name, city));
    }
    // An empty quality stores an empty Category string, not a null.
    void link(qint64 contractId, qint64 personId, const QString& quality = QString()) {
        insert(QStringLiteral("INSERT INTO L_PEOPLE (Id_Ref, Id_People, Category) VALUES (%1, %2, '%3')")
                   .arg(contractId)
                   .arg(personId)
                   .arg(quality));
    }
};
