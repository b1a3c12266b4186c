/*
 * Gives each Jet statement test a fresh copy of the shipped database in its own temporary folder.
 * SetUp fills it in Jet's own syntax through the same m_db the tests use. The tests then send Jet
 * SQL to m_db and read the results back with rows(), which flattens a whole result set into one
 * string that a single EXPECT_EQ can compare. Dossier 3 holds contracts 1 to 4 and dossier 4 holds
 * contract 5; the people, company and event rows hang off contracts 1 and 2.
 */
#pragma once

#include "base/Clock.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

// A dossier 3 of four contracts and a dossier 4 of one, with their parties, in a copy of the shipped
// database.
class JetStatementsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString path = m_folder.file(QStringLiteral("Access/CONTRACT.MDB"));
        testsupport::copyShippedDatabase(path);
        m_db.open(path);
        // Jet syntax throughout: dates as #month/day/year#, True and False, a doubled quote inside
        // a string, and a double-quoted string for profile 4. The values carry the tests: Paris
        // and PARIS differ only in case, contract 3's cost is Null, contract 4's date is Null and
        // its Location is empty, and contract 5 repeats contract 1's NoContract in another
        // dossier.
        const char* const rows[] = {
            "INSERT INTO PROFILES (ID, LoginName, FullName, Comment, Administrator, Custom00144243) VALUES "
            "(3, 'Dossier A', 'Propriétaire', 'obs', False, 'x')",
            "INSERT INTO PROFILES (ID, LoginName, FullName, Administrator) VALUES (4, \"Dossier B\", "
            "'Autre', True)",
            "INSERT INTO CONTRACT (Id, Id_File, Title, NoContract, State, Date_Term, Category, Location, "
            "AnnualCost, "
            "TacitRenewal, Alarm) VALUES (1, 3, 'Bail commercial', 'N-001', 'SIGNE', #6/30/2008#, "
            "'Immobilier/Bureaux', 'Paris', 1200.5, True, 3)",
            "INSERT INTO CONTRACT (Id, Id_File, Title, NoContract, State, Date_Term, Category, Location, "
            "AnnualCost, "
            "TacitRenewal, Alarm) VALUES (2, 3, 'Assurance été', 'n-002', 'PROJET', #1/15/2009#, "
            "'Immobilier', "
            "'Lyon', 300, False, 0)",
            "INSERT INTO CONTRACT (Id, Id_File, Title, NoContract, State, Date_Term, Category, Location, "
            "AnnualCost, "
            "TacitRenewal, Alarm) VALUES (3, 3, 'élagage', 'N-003', 'SIGNE', #3/25/2007#, "
            "'Immobilier/Bureaux/Étage', 'PARIS', Null, False, 1)",
            "INSERT INTO CONTRACT (Id, Id_File, Title, NoContract, State, Date_Term, Category, Location, "
            "AnnualCost, "
            "TacitRenewal, Alarm) VALUES (4, 3, 'Immobilier de l''Est', 'N-004', 'ARCHIVE', Null, "
            "'Immobilier/Bureau', '', 50, False, 2)",
            "INSERT INTO CONTRACT (Id, Id_File, Title, NoContract, State, Date_Term, Category, Location, "
            "AnnualCost, "
            "TacitRenewal, Alarm) VALUES (5, 4, 'Autre bail', 'N-001', 'SIGNE', #1/1/2008#, "
            "'Immobilier/Bureaux', "
            "'Paris', 10, True, 12)",
            "INSERT INTO PEOPLE (Id, Id_File, Name, NickName) VALUES (1, -1, 'ÉLISE Martin', 'EM')",
            "INSERT INTO PEOPLE (Id, Id_File, Name, NickName) VALUES (2, -1, 'Dupont', 'JD')",
            "INSERT INTO PEOPLE (Id, Id_File, Name, NickName) VALUES (3, -1, 'l''eau', '')",
            "INSERT INTO L_PEOPLE (Id, Id_File, Id_Ref, Id_People, Category) VALUES (1, 3, 1, 1, 'Bailleur')",
            "INSERT INTO L_PEOPLE (Id, Id_File, Id_Ref, Id_People, Category) VALUES (2, 3, 1, 2, 'Preneur')",
            "INSERT INTO L_PEOPLE (Id, Id_File, Id_Ref, Id_People, Category) VALUES (3, 3, 2, 1, 'Assuré')",
            "INSERT INTO COMPANY (Id, Id_File, Title, Name) VALUES (1, -1, 'Société Générale', 'SG')",
            "INSERT INTO L_COMPANY (Id, Id_File, Id_Ref, Id_Company, Category) VALUES (1, 3, 2, 1, "
            "'Assureur')",
            "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (3, 1, #4/1/2007#, "
            "'Signature')",
            "INSERT INTO TREE (Id, Id_File, NodeTitle, NodeLevel, NodePos) VALUES (1, 3, 'Immobilier', 0, 0)",
            "INSERT INTO TREE (Id, Id_File, NodeTitle, NodeLevel, NodePos) VALUES (2, 3, 'Bureaux', 1, 1)",
            "INSERT INTO CUSTOMLAB (Id_File, Contract_Misc01) VALUES (3, 'Champ A')",
        };
        for (const char* row : rows)
            m_db.execute(QString::fromUtf8(row));
    }
    void TearDown() override { base::clock::clearFixed(); }

    // Every row, its columns joined by "|"; the rows joined by ",".
    std::string rows(const QString& jetSql) {
        // prepare() takes Jet SQL. NULL is spelt out so that a Null stays apart from an empty
        // text; contract 4's empty Location shows as nothing between two bars, as in 4||50.
        db::SqliteStatement statement = m_db.prepare(jetSql);
        QStringList lines;
        while (statement.step()) {
            QStringList values;
            for (int i = 0; i < statement.columnCount(); ++i)
                values << (statement.isNull(i) ? QStringLiteral("NULL") : statement.textValue(i));
            lines << values.join(QLatin1Char('|'));
        }
        return lines.join(QLatin1Char(',')).toStdString();
    }

    // m_db is declared after m_folder, so it is destroyed first, while the folder object still
    // exists.
    testsupport::TempFolder m_folder;
    db::SqliteConnection m_db;
};
