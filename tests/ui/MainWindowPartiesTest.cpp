// The grids of the people and companies linked to the contract, with their commands and link dialogs.
#include "MailRecorder.h"
#include "MainWindowTestFixture.h"

#include "models/PartyListModel.h"
#include "ui/TComboList.h"
#include "ui/TEnterContractCompany.h"
#include "ui/TEnterContractPeople.h"
#include "ui/TStrList.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

namespace {

using mainwindow::MainWindowFixture;

// Each test has a dossier, and mailto links are routed to the recorder's "open" slot, so the email
// command records its address instead of starting a mail program.
class MainWindowPartiesTest : public MainWindowFixture {
  protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        m_dossier = addDossier(QStringLiteral("Bureau"));
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &m_mail, "open");
    }
    void TearDown() override {
        // The handler is removed before the base tear-down, while the recorder member still
        // exists.
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
        MainWindowFixture::TearDown();
    }
    // Returns the id of the row just inserted, so the insert helpers give back the new row's id.
    qint64 run(const QString& statement) {
        m_connection.execute(statement);
        return m_connection.lastInsertId();
    }
    qint64 person(const QString& name, const QString& email = QString()) {
        return run(QStringLiteral("INSERT INTO PEOPLE (Id_File, Name, Email) VALUES (-1, '%1', '%2')")
                       .arg(name, email));
    }
    // Without idFile the link is written with Id_File -1, as the window writes its own links;
    // passing the dossier id gives the import's form.
    qint64 linkPerson(qint64 contract, qint64 person, const QString& capacity, int idFile = -1) {
        return run(
            QStringLiteral(
                "INSERT INTO L_PEOPLE (Id_File, Id_Ref, Id_People, Category) VALUES (%1, %2, %3, '%4')")
                .arg(idFile)
                .arg(contract)
                .arg(person)
                .arg(capacity));
    }
    QListView* grid(const char* name = "Grid_PeopleList") { return find<QListView>(name); }
    // One "name|capacity" string per row, both from column 0; a link without a capacity ends in
    // "|".
    QStringList rows(const char* name = "Grid_PeopleList") {
        QStringList result;
        QAbstractItemModel* model = grid(name)->model();
        for (int r = 0; r < model->rowCount(); ++r)
            result << model->index(r, 0).data().toString() + "|" +
                          model->index(r, 0).data(models::PartyListModel::CapacityRole).toString();
        return result;
    }
    // Only makes the row current, as the window's commands use the current row.
    void select(int row) { grid()->setCurrentIndex(grid()->model()->index(row, 0)); }
    // Opens the directory's names under the dialog's name field and chooses the line at that position.
    static void chooseLine(ui::TEnterContractParty& dialog, int line) {
        dialog.Btn_Name->click();
        auto* popup = dialog.findChild<ui::TStrList*>();
        ASSERT_NE(popup, nullptr);
        popup->List->setCurrentIndex(popup->List->model()->index(line, 0));
        QTest::keyClick(popup->List, Qt::Key_Return);
    }

    int m_dossier = -1;
    MailRecorder m_mail;
};

TEST_F(MainWindowPartiesTest, TheGridsShowTheCurrentContractsPartiesAndTheirCommandsFollow) {
    const qint64 alpha = addContract(m_dossier, QStringLiteral("Alpha"));
    addContract(m_dossier, QStringLiteral("Bravo"));
    linkPerson(alpha, person("Martin", "martin@example.org"), "Locataire");
    // The import's links carry the dossier's Id: they are the contract's all the same.
    linkPerson(alpha, person("Dupont"), "Garant", m_dossier);
    const qint64 water =
        run("INSERT INTO COMPANY (Id_File, Title, Name) VALUES (-1, 'Eaux du Nord', 'Bernard')");
    run(QStringLiteral("INSERT INTO L_COMPANY (Id_File, Id_Ref, Id_Company, Category) VALUES (-1, %1, %2, "
                       "'Fournisseur')")
            .arg(alpha)
            .arg(water));
    openWindow();
    // Dupont was linked second but comes first: the rows are ordered by name, and the import's
    // link shows with the others.
    EXPECT_EQ(rows(), (QStringList{"Dupont|Garant", "Martin|Locataire"}));
    EXPECT_EQ(rows("Grid_CompanyList"), QStringList{"Eaux du Nord|Fournisseur"});
    EXPECT_EQ(grid()->currentIndex().row(), 0);
    EXPECT_TRUE(enabled("Btn_PeopleList_Add") && enabled("Btn_PeopleList_Edit") &&
                enabled("Btn_PeopleList_Delete"));
    // The current row is Dupont, who has no email, so Email is off until Martin is selected.
    EXPECT_FALSE(enabled("Btn_PeopleList_Email"));
    select(1);
    EXPECT_TRUE(enabled("Btn_PeopleList_Email"));
    find<QToolButton>("Btn_PeopleList_Email")->click();
    EXPECT_EQ(m_mail.urls, QList<QUrl>{QUrl("mailto:martin@example.org")});

    // A double click on the icon of a party without a photo says so.
    const QRect icon = grid()->visualRect(grid()->model()->index(1, 0));
    // x 15 lies on the row's icon; the move, click and double click there ask for the photo, which
    // Martin does not have.
    QTest::mouseMove(grid()->viewport(), QPoint(15, icon.center().y()));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(15, icon.center().y()));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(15, icon.center().y()));
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Pas d'image disponible."});

    // Bravo has no links: both Add buttons stay on, every command that needs a row goes off.
    find<QToolButton>("Btn_Main_Next")->click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_TRUE(rows("Grid_CompanyList").isEmpty());
    EXPECT_TRUE(enabled("Btn_PeopleList_Add") && enabled("Btn_CompanyList_Add"));
    EXPECT_FALSE(enabled("Btn_PeopleList_Edit") || enabled("Btn_PeopleList_Delete") ||
                 enabled("Btn_PeopleList_Email") || enabled("Btn_CompanyList_Edit"));
}

TEST_F(MainWindowPartiesTest, LinksAreAddedThroughTheDialogChangedAndDeletedWhileThePersonStays) {
    const qint64 alpha = addContract(m_dossier, QStringLiteral("Alpha"));
    person("Martin", "a@b.fr");
    // Two people share the name and differ only by email, so the line chosen decides which id is
    // linked.
    const qint64 secondMartin = person("Martin", "c@d.fr");
    const qint64 dupont = person("Dupont");
    const qint64 imported = linkPerson(alpha, dupont, "Garant", m_dossier);
    openWindow();

    // Cancelled: nothing is left. OK waits for a name.
    m_modals.expect<ui::TEnterContractPeople>([](ui::TEnterContractPeople& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Sélection d'un personne physique");
        EXPECT_TRUE(dialog.Ed_Name->text().isEmpty());
        EXPECT_FALSE(dialog.Btn_Ok->isEnabled());
        // Cancel with an empty name: the single existing link stays the only one.
        dialog.Btn_Cancel->click();
    });
    find<QToolButton>("Btn_PeopleList_Add")->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM L_PEOPLE"), 1);

    // Of two people of the same name, the line chosen is the one linked.
    m_modals.expect<ui::TEnterContractPeople>([this](ui::TEnterContractPeople& dialog) {
        chooseLine(dialog, 2); // Dupont, Martin, Martin
        EXPECT_EQ(dialog.Ed_Name->text(), "Martin");
        ASSERT_TRUE(dialog.Btn_Ok->isEnabled());
        dialog.Memo_Remark->setPlainText(QStringLiteral("Signataire"));
        dialog.Btn_Ok->click();
    });
    find<QToolButton>("Btn_PeopleList_Add")->click();
    // The new link is written with Id_File -1 and the remark in Remark1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id_File=-1 AND Id_Ref=%1 AND "
                                   "Id_People=%2 AND Remark1='Signataire'")
                        .arg(alpha)
                        .arg(secondMartin)),
              1);
    // No capacity was given, and by name order the new link lands second and is made current.
    EXPECT_EQ(rows(), (QStringList{"Dupont|Garant", "Martin|"}));
    EXPECT_EQ(grid()->currentIndex().row(), 1); // the new link
    EXPECT_TRUE(enabled("Btn_PeopleList_Email"));

    // The import's link is edited like any other: the dialog names its person.
    select(0);
    m_modals.expect<ui::TEnterContractPeople>([](ui::TEnterContractPeople& dialog) {
        EXPECT_EQ(dialog.Ed_Name->text(), "Dupont");
        EXPECT_EQ(dialog.Ed_Category->text(), "Garant");
        dialog.Memo_Remark->setPlainText(QStringLiteral("Caution solidaire"));
        dialog.Btn_Ok->click();
    });
    // x 120 is on the first row's text, away from the icon, so the double click opens the edit
    // dialog instead of asking for a photo.
    QTest::mouseMove(grid()->viewport(), QPoint(120, 10));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(120, 10));
    QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, QPoint(120, 10));
    // After the edit the link keeps the dossier's Id_File that the import gave it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id=%1 AND Id_File=%2 AND "
                                   "Remark1='Caution solidaire'")
                        .arg(imported)
                        .arg(m_dossier)),
              1);

    // Deleting asks first; the person stays in the directory.
    select(0);
    // No answer is queued, so this first request counts as No and both links remain.
    find<QToolButton>("Btn_PeopleList_Delete")->click();
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Désirez-vous supprimer cette personne physique ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM L_PEOPLE"), 2);
    m_dialogs.queueAnswer(true);
    find<QToolButton>("Btn_PeopleList_Delete")->click();
    // Only the link row goes; the PEOPLE row stays.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_PEOPLE WHERE Id=%1").arg(imported)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id=%1").arg(dupont)), 1);
    EXPECT_EQ(rows(), QStringList{"Martin|"});
}

TEST_F(MainWindowPartiesTest, ACompanyIsLinkedByItsCorporateName) {
    const qint64 alpha = addContract(m_dossier, QStringLiteral("Alpha"));
    const qint64 bank = run("INSERT INTO COMPANY (Id_File, Title, Name) VALUES (-1, 'Banque Alpha', 'Zola')");
    openWindow();
    // The companies' dialog is the same kind as the people's, so chooseLine works on it too.
    m_modals.expect<ui::TEnterContractCompany>([this](ui::TEnterContractCompany& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Sélection d'un personne morale");
        chooseLine(dialog, 0);
        EXPECT_EQ(dialog.Ed_Name->text(), "Banque Alpha");
        // A double-click on the capacity edits the companies' capacity list under its own title.
        m_modals.expect<ui::TComboList>([](ui::TComboList& editor) {
            EXPECT_EQ(editor.windowTitle(), "Catégorie");
            editor.Memo->setPlainText(QStringLiteral("Bailleur"));
            editor.Btn_Ok->click();
        });
        QTest::mouseDClick(dialog.Ed_Category, Qt::LeftButton);
        dialog.Btn_Ok->click();
    });
    find<QToolButton>("Btn_CompanyList_Add")->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM L_COMPANY WHERE Id_Ref=%1 AND Id_Company=%2")
                        .arg(alpha)
                        .arg(bank)),
              1);
    // The editor changes the list, not the field: the link is saved with an empty capacity.
    EXPECT_EQ(rows("Grid_CompanyList"), QStringList{"Banque Alpha|"});
    // The new list entry is kept in COMBOITEMS under the companies' category column.
    EXPECT_EQ(count("SELECT COUNT(*) FROM COMBOITEMS WHERE Company_Category='Bailleur'"), 1);
}

} // namespace
