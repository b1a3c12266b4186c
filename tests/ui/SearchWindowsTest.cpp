// The searches as the user runs them from the main window's search menu: the fast search, the
// multi-criteria screen with its criteria files, the keyword search and its result window beside the main
// window, and the enabling of their "Résultat de la recherche" items.
#include "MainWindowTestFixture.h"

#include "models/KeywordResultModel.h"
#include "models/SearchCriteriaListModel.h"
#include "search/CriteriaFile.h"
#include "search/FastSearchCriteria.h"
#include "search/TSearchCriteria.h"
#include "ui/SearchMenu.h"
#include "ui/TFastSearchEngine.h"
#include "ui/TKeyWordResult.h"
#include "ui/TSearchEngine.h"
#include "ui/TSearchKeyWordEngine.h"
#include "ui/TSearchResult.h"
#include "ui/TStrList.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QStringListModel>
#include <QTableView>
#include <QToolButton>

namespace {

using mainwindow::MainWindowFixture;
using mainwindow::typeText;

// The open pick list.
ui::TStrList* pickList() {
    // Scans every top-level widget for the visible one named StrList, so a list hidden by an
    // earlier pick is skipped and nullptr comes back once no list is open.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("StrList") && window->isVisible())
            return qobject_cast<ui::TStrList*>(window);
    return nullptr;
}

// The lines of the pick list that a button opens, then the choice of one of them (none: Escape).
QStringList pick(QAbstractButton* button, const QString& choice = QString()) {
    // The list is looked for right after click() returns, so this relies on the button leaving the
    // list shown rather than blocking until it closes.
    button->click();
    ui::TStrList* list = pickList();
    // With no list the failure is recorded without stopping the test, and the empty result makes
    // the caller's own comparisons fail too.
    if (!list) {
        ADD_FAILURE() << "no pick list under " << button->objectName().toStdString();
        return {};
    }
    const QStringList lines = list->lines()->stringList();
    // indexOf gives -1 for a choice that is not offered, which takes the Escape path below like an
    // empty choice.
    const int row = int(lines.indexOf(choice));
    // An empty choice is the intended Escape; a non-empty one that is missing fails here, and the
    // list is still closed by Escape so it does not stay open over the screen.
    if (choice.isEmpty() || row < 0) {
        EXPECT_TRUE(choice.isEmpty()) << choice.toStdString() << " is not offered";
        QTest::keyClick(list->List, Qt::Key_Escape);
    } else {
        // Return acts on the current index, so the chosen row is made current first.
        list->List->setCurrentIndex(list->lines()->index(row));
        QTest::keyClick(list->List, Qt::Key_Return);
    }
    // Lets the events queued by closing the list reach the screen before the caller reads its
    // edits.
    QApplication::processEvents();
    // The lines were read before the choice, so callers can check what was offered.
    return lines;
}

// Reads the display text of the given column for every row; an empty model gives an empty list.
QStringList column(const QTableView* grid, int column) {
    QStringList values;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        values << grid->model()->index(row, column).data().toString();
    return values;
}

void selectTitle(QTableView* grid, const QString& title) {
    // Titles are looked up in column 1; a missing one fails and returns from this helper only, so
    // the caller goes on without a selection.
    const int row = int(column(grid, 1).indexOf(title));
    ASSERT_GE(row, 0) << title.toStdString();
    grid->selectRow(row);
}

// Clearing first leaves the edit holding only the typed text.
void setText(QLineEdit* edit, const QString& text) {
    edit->clear();
    typeText(edit, text);
}

class SearchWindowsTest : public MainWindowFixture {
  protected:
    // The criteria stores are global, so they are emptied here and again in TearDown to keep one
    // test's rows out of the next. The open dossier holds the lease, the insurance and the phone
    // contract; only the first two get a keyword and a term.
    void SetUp() override {
        MainWindowFixture::SetUp();
        search::searchCriteria().clear();
        search::fastSearchCriteria().clear();
        m_dossier = addDossier(QStringLiteral("Bureau"));
        m_lease = addContract(m_dossier, QStringLiteral("Bail du dépôt"));
        m_insurance = addContract(m_dossier, QStringLiteral("Assurance"));
        m_phone = addContract(m_dossier, QStringLiteral("Téléphone"));
        // The keyword holds BAIL in capitals so the keyword search is shown to ignore case;
        // TacitRenewal 0 is what the fast search result shows as "Non".
        m_connection.executeNative(
            QStringLiteral(
                "UPDATE CONTRACT SET Keyword='Contrat de BAIL commercial', Date_Term='2008-03-01', "
                "TacitRenewal=0 WHERE Id=%1")
                .arg(m_lease));
        m_connection.executeNative(
            QStringLiteral("UPDATE CONTRACT SET Keyword='assurance des locaux', Date_Term='2010-01-01' WHERE "
                           "Id=%1")
                .arg(m_insurance));
        // A protected dossier whose contracts no search of the other may reach.
        const int secret = addDossier(QStringLiteral("Privé"), QStringLiteral("motdepasse"));
        const qint64 hidden = addContract(secret, QStringLiteral("Bail secret"));
        m_connection.executeNative(
            QStringLiteral("UPDATE CONTRACT SET Date_Term='2001-01-01' WHERE Id=%1").arg(hidden));
    }
    void TearDown() override {
        search::searchCriteria().clear();
        search::fastSearchCriteria().clear();
        MainWindowFixture::TearDown();
    }
    // The label that names the current contract, as "Contrat (title)".
    QString heading() const { return find<QLabel>("Lab_Title_Mat")->text(); }
    ui::SearchMenu& menu() const { return *m_window->searchMenu; }

    // -1 until SetUp stores the ids it created.
    int m_dossier = -1;
    qint64 m_lease = -1, m_insurance = -1, m_phone = -1;
};

TEST_F(SearchWindowsTest, TheSearchMenuStandsInTheMenuBarAndUnderChercherAndItsResultsStartDisabled) {
    openWindow();
    auto* searchMenu = find<QMenu>("Popup_Search");
    ASSERT_NE(searchMenu, nullptr);
    EXPECT_EQ(searchMenu->title(), "&Recherche");
    QStringList captions;
    // Separators are skipped, leaving seven captions; the three identical result captions are told
    // apart by their object names below.
    for (const QAction* action : searchMenu->actions())
        if (!action->isSeparator())
            captions << action->text();
    EXPECT_EQ(captions, (QStringList{"&Recherche rapide", "Résultat de la recherche",
                                     "&Recherche multi-critères", "Résultat de la recherche", "&Mots-clés",
                                     "Résultat de la recherche", "Re&quêteur"}));
    EXPECT_EQ(find<QToolButton>("Btn_Search")->text(), "Chercher");
    EXPECT_TRUE(enabled("Btn_Search"));
    EXPECT_TRUE(enabled("Popup_Search_FastSearch"));
    EXPECT_FALSE(enabled("Popup_Search_FastSearch_Result"));
    EXPECT_FALSE(enabled("Popup_Search_Research_Result"));
    EXPECT_FALSE(enabled("Popup_Search_Keyword_Result"));
    EXPECT_TRUE(enabled("Popup_Search_Queries"));

    // Closing the dossier disables the Chercher button and the whole menu.
    find<QAction>("Popup_File_Close")->trigger();
    EXPECT_FALSE(enabled("Btn_Search"));
    EXPECT_FALSE(searchMenu->isEnabled());
}

TEST_F(SearchWindowsTest, AFastSearchShowsItsResultAndStaysAvailableAfterACancelledOne) {
    openWindow();
    m_modals.expect<ui::TFastSearchEngine>([](ui::TFastSearchEngine& screen) {
        EXPECT_EQ(screen.windowTitle(), "Recherche rapide");
        EXPECT_EQ(screen.Ed_Field[0]->text(), "Statut");
        EXPECT_EQ(screen.Ed_Field[10]->text(), "Tacite reconduction");
        EXPECT_EQ(screen.Ed_Field[14]->text(), "Personnes morales");
        EXPECT_EQ(screen.Ed_Operator[7]->text(), "=");
        // The arrays are zero-based while the object names count from one: index 2 is Ed_Field03.
        EXPECT_EQ(screen.Ed_Field[2]->objectName(), "Ed_Field03");
        // With no value in any row there is nothing to search, so OK starts disabled.
        EXPECT_FALSE(screen.Btn_Ok->isEnabled());

        // Enter in an operator box opens its list; all five operators are always offered.
        EXPECT_EQ(pick(screen.Btn_Operator[7], QStringLiteral("<=")),
                  (QStringList{"=", ">", "<", ">=", "<="}));
        // A value in row 7 enables OK.
        setText(screen.Ed_Data[7], QStringLiteral("31/12/2008"));
        EXPECT_TRUE(screen.Btn_Ok->isEnabled());
        // A value that row 9 does not accept disables OK again, and clearing it restores OK.
        setText(screen.Ed_Data[9], QStringLiteral("12,5,3"));
        EXPECT_FALSE(screen.Btn_Ok->isEnabled());
        screen.Ed_Data[9]->clear();
        EXPECT_TRUE(screen.Btn_Ok->isEnabled());

        // Choosing another field keeps the row's value.
        setText(screen.Ed_Data[2], QStringLiteral("%"));
        // The field list offered for row 2 is the full one, whatever its current field.
        EXPECT_TRUE(pick(screen.Btn_Field[2], QStringLiteral("Support")).contains("Alerte (mois)"));
        EXPECT_EQ(screen.Ed_Field[2]->text(), "Support");
        EXPECT_EQ(screen.Ed_Data[2]->text(), "%");
        screen.Ed_Data[2]->clear();

        // The value list of a row draws on its field, in the open dossier only.
        const QStringList titles = pick(screen.Btn_Data[1], QStringLiteral("Bail du dépôt"));
        EXPECT_FALSE(titles.contains("Bail secret"));
        EXPECT_EQ(screen.Ed_Data[1]->text(), "Bail du dépôt");
        screen.Btn_Ok->click();
    });
    m_modals.expect<ui::TSearchResult>([](ui::TSearchResult& result) {
        EXPECT_EQ(result.windowTitle(), "Résultat de la recherche en fonction des critères de sélection");
        // Only the lease matches: its term is before the limit typed in row 7 and its title is the
        // value picked in row 1.
        EXPECT_EQ(column(result.Grid_Result, 1), QStringList{"Bail du dépôt"});
        // Column 11 shows the lease's TacitRenewal=0 as "Non"; column 6 shows its term as
        // dd/mm/yyyy.
        EXPECT_EQ(column(result.Grid_Result, 11), QStringList{"Non"});
        EXPECT_EQ(column(result.Grid_Result, 6), QStringList{"01/03/2008"});
        EXPECT_TRUE(result.Btn_Ok->isEnabled());
        result.Btn_Ok->click();
    });
    trigger("Popup_Search_FastSearch");
    EXPECT_EQ(heading(), "Contrat (Bail du dépôt)");
    // The store's row numbers are one more than the screen's array indexes: Ed_Data[7] lands in
    // row(8).
    EXPECT_EQ(search::fastSearchCriteria().row(8).data, "31/12/2008");
    EXPECT_TRUE(enabled("Popup_Search_FastSearch_Result"));
    // Only the result of the search that ran is enabled.
    EXPECT_FALSE(enabled("Popup_Search_Research_Result"));

    // The screen opens empty even though the store still holds the previous criteria.
    m_modals.expect<ui::TFastSearchEngine>([](ui::TFastSearchEngine& screen) {
        // Every opening starts afresh.
        EXPECT_EQ(screen.Ed_Data[7]->text(), "");
        setText(screen.Ed_Data[0], QStringLiteral("x"));
        screen.Btn_Cancel->click();
    });
    trigger("Popup_Search_FastSearch");
    // A cancelled search leaves the earlier result available.
    EXPECT_TRUE(enabled("Popup_Search_FastSearch_Result"));

    // The contract found is deleted meanwhile by another copy of the program.
    m_modals.expect<ui::TSearchResult>([this](ui::TSearchResult& result) {
        // A fatal check here returns from the lambda without a click, and ScriptedModals then
        // reports the dialog as left open.
        ASSERT_EQ(result.Grid_Result->model()->rowCount(), 1);
        result.Grid_Result->selectRow(0);
        // The row is selected before the delete and OK pressed after it, so OK meets a record that
        // no longer exists and the program tells the user through m_dialogs.
        m_connection.executeNative(QStringLiteral("DELETE FROM CONTRACT WHERE Id=%1").arg(m_lease));
        result.Btn_Ok->click();
    });
    trigger("Popup_Search_FastSearch_Result");
    EXPECT_EQ(m_dialogs.texts(), QStringList{"L'enregistrement a été supprimé."});
}

TEST_F(SearchWindowsTest, TheCriteriaScreenBuildsRowsSavesAndOpensThemAndAnOrStaysInTheDossier) {
    openWindow();
    // The criteria file lives in the test's temporary directory, shared by the save and the open
    // below.
    const QString file = m_temp.file(QStringLiteral("choix.req"));
    // Answers in advance the confirmation asked by Btn_DeleteAll, the only question this test
    // meets.
    m_dialogs.queueAnswer(true);
    m_modals.expect<ui::TSearchEngine>([&](ui::TSearchEngine& screen) {
        EXPECT_EQ(screen.windowTitle(), "Saisie des critères de sélection");
        EXPECT_EQ(screen.Ed_Field->text(), "Statut");
        EXPECT_EQ(screen.Ed_Operator->text(), "=");
        EXPECT_EQ(screen.Ed_Link->text(), "ET");
        // With no row yet, nothing can be added, deleted, saved or linked.
        for (QWidget* off : {static_cast<QWidget*>(screen.Btn_Add), static_cast<QWidget*>(screen.Btn_Delete),
                             static_cast<QWidget*>(screen.Btn_DeleteAll),
                             static_cast<QWidget*>(screen.Btn_Save), static_cast<QWidget*>(screen.Btn_Link)})
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();

        // Without a value only "=" is offered.
        EXPECT_EQ(pick(screen.Btn_Operator), QStringList{"="});
        pick(screen.Btn_Field, QStringLiteral("Désignation"));
        setText(screen.Ed_Data, QStringLiteral("%bail%"));
        ASSERT_TRUE(screen.Btn_Add->isEnabled());
        screen.Btn_Add->click();
        // A row reads link, field, operator and value; the first has no link and shows spaces in
        // its place.
        EXPECT_EQ(screen.Selec->model()->index(0, 0).data().toString(), "      Désignation = %bail%");
        EXPECT_TRUE(screen.Btn_Save->isEnabled() && screen.Btn_Link->isEnabled() &&
                    screen.Btn_Delete->isEnabled());

        // A date must be written dd/mm/yyyy and exist.
        pick(screen.Btn_Field, QStringLiteral("Date (échéance)"));
        EXPECT_EQ(screen.Ed_Data->text(), ""); // a new field empties the value
        // A one-digit day or month is refused, and so is a day that the month does not have.
        setText(screen.Ed_Data, QStringLiteral("1/2/2007"));
        EXPECT_FALSE(screen.Btn_Add->isEnabled());
        setText(screen.Ed_Data, QStringLiteral("31/02/2007"));
        EXPECT_FALSE(screen.Btn_Add->isEnabled());
        setText(screen.Ed_Data, QStringLiteral("31/12/2008"));
        EXPECT_EQ(pick(screen.Btn_Operator, QStringLiteral("<=")), (QStringList{"=", ">", "<", ">=", "<="}));
        EXPECT_EQ(pick(screen.Btn_Link, QStringLiteral("OU")), (QStringList{"ET", "OU"}));
        screen.Btn_Add->click();
        EXPECT_EQ(screen.Selec->model()->index(1, 0).data().toString(), "OU Date (échéance) <= 31/12/2008");

        // Save goes through the first QFileDialog expected below; the file written is
        // CriteriaRecordSize bytes.
        screen.Btn_Save->click();
        EXPECT_EQ(QFileInfo(file).size(), search::CriteriaRecordSize);

        screen.Btn_DeleteAll->click(); // answered OK
        EXPECT_EQ(screen.Selec->model()->rowCount(), 0);
        EXPECT_FALSE(screen.Btn_Save->isEnabled());

        // Open goes through the second QFileDialog and brings both rows back.
        screen.Btn_Open->click();
        ASSERT_EQ(screen.Selec->model()->rowCount(), 2);
        EXPECT_EQ(screen.Selec->model()->index(1, 0).data().toString(), "OU Date (échéance) <= 31/12/2008");

        // Deleting the second row leaves the first, now shown with four leading spaces instead of
        // six.
        screen.Selec->setCurrentIndex(screen.Selec->model()->index(1, 0));
        screen.Btn_Delete->click();
        EXPECT_EQ(screen.Selec->model()->rowCount(), 1);
        EXPECT_EQ(screen.Selec->model()->index(0, 0).data().toString(), "    Désignation = %bail%");
        // A criterion of the saved selection brought back, linked by OU.
        pick(screen.Btn_Field, QStringLiteral("Date (échéance)"));
        setText(screen.Ed_Data, QStringLiteral("31/12/2010"));
        pick(screen.Btn_Operator, QStringLiteral("<="));
        pick(screen.Btn_Link, QStringLiteral("OU"));
        screen.Btn_Add->click();
        screen.Btn_Ok->click();
    });
    // The save and the open of the screen, in this order.
    m_modals.expect<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Enregistrer un fichier de requêtes");
        EXPECT_EQ(dialog.nameFilters(), QStringList{"Fichier de requêtes (*.req)"});
        dialog.selectFile(file);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    m_modals.expect<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Ouvrir un fichier de requêtes");
        dialog.selectFile(file);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    m_modals.expect<ui::TSearchResult>([](ui::TSearchResult& result) {
        // The lease by its title, the insurance by its term: never the other dossier's "Bail secret",
        // which both conditions would take.
        EXPECT_EQ(column(result.Grid_Result, 1), (QStringList{"Bail du dépôt", "Assurance"}));
        // Cancel on the result still leaves its menu item enabled.
        result.Btn_Cancel->click();
    });
    trigger("Popup_Search_Research");
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Désirez-vous supprimer toute la sélection"});
    // The two criteria on screen at OK stay in the global store.
    EXPECT_EQ(search::searchCriteria().rowsInUse(), 2);
    EXPECT_TRUE(enabled("Popup_Search_Research_Result"));
    // The fast search was not run, so its result stays disabled.
    EXPECT_FALSE(enabled("Popup_Search_FastSearch_Result"));
}

TEST_F(SearchWindowsTest, AShortCriteriaFileIsRefusedAndTheScreenKeepsItsRows) {
    openWindow();
    // A row put in the global store before the screen opens, which the screen then lists.
    search::searchCriteria().appendRow(QStringLiteral("Code"), QStringLiteral("A1"), QStringLiteral("="),
                                       QStringLiteral("ET"));
    const QString file = m_temp.file(QStringLiteral("court.req"));
    // One hundred zero bytes, shorter than a criteria record, so the open must refuse the file.
    testsupport::writeFile(file, QByteArray(100, '\0'));
    m_modals.expect<ui::TSearchEngine>([&](ui::TSearchEngine& screen) {
        ASSERT_EQ(screen.Selec->model()->rowCount(), 1);
        // Queued from inside the running screen's handler, because the file dialog only opens when
        // Btn_Open is clicked.
        m_modals.expect<QFileDialog>([&](QFileDialog& dialog) {
            dialog.selectFile(file);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
        screen.Btn_Open->click();
        // The refusal is one message, and the screen keeps its row.
        EXPECT_EQ(m_dialogs.shown().size(), 1u);
        EXPECT_EQ(screen.Selec->model()->rowCount(), 1);
        screen.Btn_Cancel->click();
    });
    trigger("Popup_Search_Research");
    // Cancel leaves the stored row as it was.
    EXPECT_EQ(search::searchCriteria().row(0).data, "A1");
}

TEST_F(SearchWindowsTest, OkOnAnEmptyListWithoutCriteriaSaysSoWhenNoResultIsShown) {
    openWindow();
    m_modals.expect<ui::TSearchEngine>([](ui::TSearchEngine& screen) { screen.Btn_Ok->click(); });
    // EditSelection is called directly; OK with no criterion returns false and shows an error
    // message.
    EXPECT_FALSE(ui::EditSelection(m_window.get(), false));
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Pas de critères sélectionnés."});
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);

    // Forgets the first message so the second half checks that no new one appears.
    m_dialogs.clear();
    m_modals.expect<ui::TSearchEngine>([](ui::TSearchEngine& screen) {
        // The default field and operator with this value make one criterion, enough for OK to
        // succeed without a message.
        setText(screen.Ed_Data, QStringLiteral("PROJET"));
        screen.Btn_Add->click();
        screen.Btn_Ok->click();
    });
    EXPECT_TRUE(ui::EditSelection(m_window.get(), false));
    EXPECT_TRUE(m_dialogs.texts().isEmpty());
}

TEST_F(SearchWindowsTest, TheKeywordResultStaysBesideTheMainWindowAndMakesAContractCurrent) {
    openWindow();
    m_modals.expect<ui::TSearchKeyWordEngine>([](ui::TSearchKeyWordEngine& screen) {
        EXPECT_EQ(screen.windowTitle(), "Recherche sur les mots clés");
        EXPECT_FALSE(screen.Btn_Ok->isEnabled());
        // Keywords are separated by commas and matched without regard to case: the lease holds
        // "BAIL", the insurance "locaux", the phone contract has no keyword.
        typeText(screen.Ed_Keyword, QStringLiteral("bail, LOCAUX"));
        ASSERT_TRUE(screen.Btn_Ok->isEnabled());
        screen.Btn_Ok->click();
    });
    trigger("Popup_Search_Keyword");
    ui::TKeyWordResult* window = menu().keywordWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The window is not modal, so it does not pass through ScriptedModals and needs no
    // expectation.
    EXPECT_FALSE(window->isModal());
    EXPECT_EQ(window->windowTitle(), "Résultat des contrats répondant aux mots clés");
    EXPECT_EQ(column(window->Grid_KeyWord, 1), (QStringList{"Bail du dépôt", "Assurance"}));
    EXPECT_TRUE(window->Btn_Ok->isEnabled());
    EXPECT_TRUE(enabled("Popup_Search_Keyword_Result"));

    // A double click makes the contract current and leaves the window open.
    selectTitle(window->Grid_KeyWord, QStringLiteral("Assurance"));
    // Row 1 is the insurance, as the column order checked above shows; the single click makes that
    // cell current before the double click.
    const QRect cell = window->Grid_KeyWord->visualRect(window->Grid_KeyWord->model()->index(1, 1));
    QTest::mouseClick(window->Grid_KeyWord->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(window->Grid_KeyWord->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(heading(), "Contrat (Assurance)");
    EXPECT_TRUE(window->isVisible());

    // The result item brings the one window to the front.
    trigger("Popup_Search_Keyword_Result");
    EXPECT_EQ(menu().keywordWindow(), window);
    EXPECT_EQ(m_window->findChildren<ui::TKeyWordResult*>().size(), 1);

    selectTitle(window->Grid_KeyWord, QStringLiteral("Bail du dépôt"));
    // OK makes the selected contract current, closes the window and empties the result model.
    window->Btn_Ok->click();
    EXPECT_EQ(menu().keywordWindow(), nullptr);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(heading(), "Contrat (Bail du dépôt)");
    EXPECT_EQ(menu().keywordResult().rowCount(), 0);

    // Cancelling a keyword search keeps the kept text: its result scans again.
    m_modals.expect<ui::TSearchKeyWordEngine>([](ui::TSearchKeyWordEngine& screen) {
        typeText(screen.Ed_Keyword, QStringLiteral("téléphone"));
        screen.Btn_Cancel->click();
    });
    trigger("Popup_Search_Keyword");
    EXPECT_EQ(menu().keptKeywords(), "bail, LOCAUX");
    trigger("Popup_Search_Keyword_Result");
    ASSERT_NE(menu().keywordWindow(), nullptr);
    EXPECT_EQ(column(menu().keywordWindow()->Grid_KeyWord, 1), (QStringList{"Bail du dépôt", "Assurance"}));
    // Closing with CloseBtn shows no message.
    menu().keywordWindow()->CloseBtn->click();
    EXPECT_TRUE(m_dialogs.texts().isEmpty()) << m_dialogs.texts().join('\n').toStdString();
}

TEST_F(SearchWindowsTest, KeywordsThatGiveNoKeywordOpenAnEmptyResultWithOkDisabled) {
    openWindow();
    m_modals.expect<ui::TSearchKeyWordEngine>([](ui::TSearchKeyWordEngine& screen) {
        // Splitting on the commas leaves no keyword, so the window opens empty with OK disabled.
        typeText(screen.Ed_Keyword, QStringLiteral(",,,"));
        screen.Btn_Ok->click();
    });
    trigger("Popup_Search_Keyword");
    ui::TKeyWordResult* window = menu().keywordWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->Grid_KeyWord->model()->rowCount(), 0);
    EXPECT_FALSE(window->Btn_Ok->isEnabled());
    // Closed directly, since this window is not run modally.
    window->close();
}

} // namespace
