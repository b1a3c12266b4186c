/*
 * Runs the report commands against a copy of the database and the shipped report files;
 * ReportFixture records each prepared report and each message box. The first tests check how an
 * SQL template file becomes a query. The rest add rows and check the titles and page text of the
 * lists and of the contract sheet.
 */
#include "ReportFixture.h"

#include "base/AppError.h"
#include "publish/ReportSql.h"
#include "publish/ReportVariables.h"
#include "search/TSearchCriteria.h"

namespace {

class ReportCommands : public ReportFixture {
  protected:
    // Joins the text of every page of one recorded report with newlines, so a test can search the
    // whole report at once.
    QString allText(size_t report = 0) const {
        QStringList pages;
        const publish::ReportDocument& document = recorded.documents.at(report);
        for (int page = 0; page < document.pageCount(); ++page)
            pages << document.pageText(page);
        return pages.join(QLatin1Char('\n'));
    }
    // reportsDir ends with a slash, so the name is appended directly.
    QString rpt(const QString& name) const { return base::globals().reportsDir + name; }
};

} // namespace

TEST_F(ReportCommands, LoadSqlTemplateDropsTheFirstLineAndReplacesTheFilterLinesGiven) {
    const QString file = folder.file(QStringLiteral("essai.rpt"));
    // The template's first line is a title, not SQL, and its lines end with CRLF.
    testsupport::writeFile(
        file, "Titre de l'\xe9tat\r\nSELECT Id\r\nFROM CONTRACT\r\nWHERE Id=-1\r\nORDER BY Title\r\n");
    // The title line is dropped and line ends become LF with no final newline. The WHERE line
    // becomes "WHERE " plus the filter, and the ORDER BY line becomes "ORDER BY " plus the order
    // given.
    EXPECT_EQ(publish::LoadSqlTemplate(file, QStringLiteral("Id_File=3"), QStringLiteral("Code, Title")),
              QStringLiteral("SELECT Id\nFROM CONTRACT\nWHERE Id_File=3\nORDER BY Code, Title"));
    // An empty filter and an empty order leave the file's own lines in place.
    EXPECT_EQ(publish::LoadSqlTemplate(file, QString(), QString()),
              QStringLiteral("SELECT Id\nFROM CONTRACT\nWHERE Id=-1\nORDER BY Title"));

    // A template with no WHERE line cannot take a filter, so loading it with one raises an
    // AppError that names the file.
    testsupport::writeFile(file, "Titre\r\nSELECT Id FROM CONTRACT\r\n");
    try {
        publish::LoadSqlTemplate(file, QStringLiteral("Id_File=3"), QString());
        FAIL() << "no error";
    } catch (const base::AppError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("Le fichier « essai.rpt » n'a pas de ligne « WHERE » : le filtre de "
                                 "l'état ne peut pas y être placé."));
    }
}

TEST_F(ReportCommands, TheSelectionListFiltersOnTheSearchClauseWithoutItsWhere) {
    // With no criteria and dossier 3, the search clause is only the dossier test; SelectionClause
    // returns it without its leading WHERE.
    const QString clause = publish::SelectionClause(search::BuildSearchWhere(search::TSearchCriteria(), 3));
    EXPECT_EQ(clause, QStringLiteral("CONTRACT.Id_File=3"));
    EXPECT_TRUE(
        publish::LoadSqlTemplate(rpt(QStringLiteral("list.rpt")), clause, QStringLiteral("Contract.Id"))
            .split(QLatin1Char('\n'))
            .contains(QStringLiteral("WHERE CONTRACT.Id_File=3")));

    addContract(3, QStringLiteral("Bail du dépôt"), QStringLiteral("B-1"));
    addContract(4, QStringLiteral("Bail hors dossier"));
    // Only the contract of dossier 3 matches the clause.
    publish::PrintContractList(clause);

    ASSERT_EQ(recorded.documents.size(), 1u);
    EXPECT_EQ(recorded.titles[0], QStringLiteral("Liste des Contracts"));
    EXPECT_TRUE(allText().contains(QStringLiteral("Bail du dépôt"))) << allText().toStdString();
    EXPECT_FALSE(allText().contains(QStringLiteral("hors dossier"))) << allText().toStdString();
}

TEST_F(ReportCommands, TheCompleteListShowsTheOpenDossierInTheSortOrder) {
    base::globals().currentDossierId = 3;
    addContract(3, QStringLiteral("Zèbre"), QStringLiteral("A-2"));
    addContract(3, QStringLiteral("Abeille"), QStringLiteral("A-1"));
    addContract(5, QStringLiteral("Ailleurs"));
    // Writes a sort definition on the title to the temporary folder. Zèbre is inserted first, so
    // its place after Abeille shows the list was sorted rather than left in insertion order.
    testsupport::writeFile(folder.file(QStringLiteral("SortList.def")), "*Désignation=CONTRACT.Title\r\n");
    publish::PrintContractList();

    ASSERT_EQ(recorded.documents.size(), 1u);
    const QString text = allText();
    EXPECT_LT(text.indexOf(QStringLiteral("Abeille")), text.indexOf(QStringLiteral("Zèbre")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Ailleurs")));
    EXPECT_TRUE(text.contains(QStringLiteral("Liste des Contracts")));
}

TEST_F(ReportCommands, AnEmptyListGivesItsMessageAndNoReport) {
    // Dossier 9 holds no rows, so neither list is printed, and each command shows an information
    // message instead.
    base::globals().currentDossierId = 9;
    publish::PrintContractList();
    publish::PrintPeopleList();
    EXPECT_TRUE(recorded.documents.empty());
    // There is one message per command; only the first is checked in detail.
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].kind, base::MessageKind::Information);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Il n'y a pas d'enregistrements dans cette liste."));
}

TEST_F(ReportCommands, ThePartyListsShowThePartiesOfEveryDossierSharedAsMinusOne) {
    // Rows with Id_File -1 belong to every dossier and appear in the lists; the row filed under
    // dossier 2 does not.
    insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name, City) VALUES (-1, 'Dupont', 'Nantes')"));
    insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (2, 'Hors liste')"));
    insert(QStringLiteral("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'Garage Martin')"));
    publish::PrintPeopleList();
    publish::PrintCompanyList();

    ASSERT_EQ(recorded.documents.size(), 2u);
    EXPECT_EQ(recorded.titles[0], QStringLiteral("Liste des personnes physiques"));
    EXPECT_TRUE(allText(0).contains(QStringLiteral("Dupont")));
    EXPECT_TRUE(allText(0).contains(QStringLiteral("Nantes")));
    EXPECT_FALSE(allText(0).contains(QStringLiteral("Hors liste")));
    EXPECT_EQ(recorded.titles[1], QStringLiteral("Liste des personnes morales"));
    EXPECT_TRUE(allText(1).contains(QStringLiteral("Garage Martin")));
}

TEST_F(ReportCommands, TheSheetShowsTheContractWithItsDetailsAndHidesTheCopyright) {
    base::settings().showCopyRight = true;
    const qint64 contract = addContract(3, QStringLiteral("Assurance habitation"), QStringLiteral("AH-7"));
    const qint64 other = addContract(3, QStringLiteral("Autre"));
    const QString id = QString::number(contract);
    const qint64 person = insert(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name) VALUES (-1, 'Durand')"));
    // Links a person to the contract with a category, which the sheet prints with the name.
    insert(QStringLiteral(
               "INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category) VALUES (3, %1, %2, 'Assuré')")
               .arg(id)
               .arg(person));
    const qint64 company =
        insert(QStringLiteral("INSERT INTO COMPANY (Id_File, Title) VALUES (-1, 'Mutuelle')"));
    insert(QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company) VALUES (3, %1, %2)")
               .arg(id)
               .arg(company));
    // The date literal is written month first, and the sheet prints it day first as 25/03/2024.
    insert(QStringLiteral(
               "INSERT INTO EVENT (Id_File, Id_Ref, DateEvent, Description) VALUES (3, %1, #3/25/2024#, "
               "'Sinistre déclaré')")
               .arg(id));
    // An event of another contract, which must not appear on this sheet.
    insert(QStringLiteral("INSERT INTO EVENT (Id_File, Id_Ref, Description) VALUES (3, %1, 'Pas celui-ci')")
               .arg(other));
    insert(QStringLiteral("INSERT INTO CONTRACTFILE (Id_File, Id_Ref, FileName, FileType) VALUES (3, %1, "
                          "'police.pdf', 'PDF')")
               .arg(id));
    publish::PrintContractSheet(contract);

    ASSERT_EQ(recorded.documents.size(), 1u);
    EXPECT_EQ(recorded.titles[0], QStringLiteral("Fiche d'un contrat"));
    const QString text = allText();
    for (const char* shown : {"Assurance habitation", "AH-7", "Durand", "Assuré", "Mutuelle", "25/03/2024",
                              "Sinistre déclaré", "police.pdf", "Personnes physiques"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Pas celui-ci")));
    EXPECT_FALSE(text.contains(publish::CopyrightLine()));
    // No page section for a contract without pages.
    EXPECT_FALSE(text.contains(QStringLiteral("\nPages\n")));
}

TEST_F(ReportCommands, TheSheetOfAContractThatIsGoneIsStillShown) {
    // No contract has this id, yet the sheet is still prepared with one page.
    publish::PrintContractSheet(12345);
    ASSERT_EQ(recorded.documents.size(), 1u);
    EXPECT_EQ(recorded.documents[0].pageCount(), 1);
}
