/*
 * Drives the TStatMainForm statistics viewer over a test database. SetUp adds a profile, contracts
 * in two dossiers, two saved statistics (one naming the column CONTRACT.Nothing) and a saved tree
 * whose first row sits at level 2. The tests click tree nodes to run a statistic, switch notebook
 * pages to see which buttons show, export, delete and drop nodes, and compose a statistic through
 * the TStatBuilder modal. Modal dialogs are scripted through m_modals and message boxes are
 * answered through m_dialogs before the call that opens them. Results are read back from the
 * widgets and from the STAT_TREE and STAT_QUERY rows.
 */
#include "DialogTestFixture.h"
#include "base/AppError.h"
#include "builders/SavedTree.h"
#include "builders/StatPieGeometry.h"
#include "models/FieldTreeModel.h"
#include "models/SavedTreeModel.h"
#include "ui/StatPieChart.h"
#include "ui/TStatBuilder.h"
#include "ui/TStatMainForm.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QTreeView>

using ui::TStatMainForm;

namespace {

// The statistic groups contracts by CONTRACT.State, counted through {CONTRACT.Id}, and lists the
// title field. Sections are separated by CRLF, and the [FILTERS] section is empty.
const QString ByState =
    QStringLiteral("[STATFIELD]\r\nStatut [CONTRACT.State-STR]{CONTRACT.Id}\r\n[FIELDS]\r\n"
                   "Désignation [CONTRACT.Title-STR]{Croissant}\r\n[FILTERS]\r\n");

// The table set that AddSavedEntry and SaveSavedTree write to. The later checks read STAT_TREE and
// STAT_QUERY.
const builders::SavedTables Tables = builders::SavedTables::statistics();

// Builds one tree row for SaveSavedTree. The folder row is given id 0.
builders::SavedNode savedNode(qint64 id, const char* title, int level, builders::SavedNodeType type) {
    builders::SavedNode made;
    made.id = id;
    made.title = QString::fromUtf8(title);
    made.level = level;
    made.type = type;
    return made;
}

class StatViewerTest : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The statistics and query folders are set under programDir before any viewer is
        // constructed.
        base::globals().statDir = base::globals().programDir + QStringLiteral("Stat/");
        base::globals().queryDir = base::globals().programDir + QStringLiteral("Query/");
        // The profile's id becomes the dossier. It holds two SIGNE contracts and one PROJET
        // contract. The SIGNE contract in dossier + 1 must stay out of the counts, which is why
        // the pie expects 1 and 2.
        m_connection.execute("INSERT INTO PROFILES (LoginName) VALUES ('Maison')");
        dossier = int(m_connection.lastInsertId());
        addContract(dossier, "Eau", "State", "'SIGNE'");
        addContract(dossier, "Gaz", "State", "'SIGNE'");
        addContract(dossier, "Loyer", "State", "'PROJET'");
        addContract(dossier + 1, "Ailleurs", "State", "'SIGNE'");
        // AddSavedEntry returns the id that the tree rows and the later STAT_TREE and STAT_QUERY
        // queries use.
        statistic = builders::AddSavedEntry(m_connection, Tables, "Par état", 1, ByState);
        broken =
            builders::AddSavedEntry(m_connection, Tables, "Cassée", 2,
                                    "[STATFIELD]\r\nX [CONTRACT.Nothing-STR]{CONTRACT.Id}\r\n[FIELDS]\r\n"
                                    "[FILTERS]");
        // A first row below the top level has nothing to hang on: it is shown at the top level.
        std::vector<builders::SavedNode> nodes{
            savedNode(broken, "Cassée", 2, builders::SavedNodeType::Entry),
            savedNode(0, "Contrats", 0, builders::SavedNodeType::Folder),
            savedNode(statistic, "Par état", 1, builders::SavedNodeType::Entry)};
        // Because the broken entry comes first at level 2, it cannot attach to a parent. The model
        // therefore shows two top-level rows: that entry and "Contrats".
        builders::SaveSavedTree(m_connection, Tables, nodes);
    }

    // Searches the whole model for the first row whose display text equals the title exactly.
    // found.value(0) returns an invalid index when nothing matches.
    QModelIndex node(TStatMainForm& viewer, const QString& title) {
        const QModelIndexList found = viewer.model()->match(viewer.model()->index(0, 0), Qt::DisplayRole,
                                                            title, 1, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    // scrollTo comes first so that the row's visual rectangle lies inside the viewport. The click
    // then goes through the same selection path as a user's click.
    void click(TStatMainForm& viewer, const QModelIndex& index) {
        viewer.tree_Query->scrollTo(index);
        QTest::mouseClick(viewer.tree_Query->viewport(), Qt::LeftButton, {},
                          viewer.tree_Query->visualRect(index).center());
    }

    int dossier = 0;
    qint64 statistic = 0;
    qint64 broken = 0;
};

} // namespace

TEST_F(StatViewerTest, ClickingAStatisticDrawsItsPieAndWritesItsPagesAndTheButtonsFollowThePage) {
    TStatMainForm viewer(m_connection, dossier);
    viewer.show();
    EXPECT_EQ(viewer.Panel_Result_Title->text(), "Sélectionnez une statistique");
    EXPECT_TRUE(viewer.graphe->values().isEmpty());
    EXPECT_EQ(viewer.TabNoteBook->currentIndex(), 0);
    EXPECT_EQ(viewer.model()->rowCount(),
              2); // the folder, and the row that could not be placed
    EXPECT_TRUE(viewer.Btn_Printer->isVisible());
    EXPECT_FALSE(viewer.Btn_Export->isVisible());
    EXPECT_EQ(viewer.Ed_Mark->text(), " Pourcentage");
    EXPECT_EQ(viewer.Btn_Rotation->toolTip(), "Rotation ON");

    const QModelIndex byState = node(viewer, "Par état");
    // The child row only has a visual rectangle to click once its folder is expanded.
    viewer.tree_Query->expandAll();
    click(viewer, byState);
    EXPECT_EQ(viewer.Panel_Result_Title->text(), "Par état");
    EXPECT_EQ(viewer.graphe->labels(), (QStringList{"PROJET", "SIGNE"}));
    // The values follow the label order, so PROJET has 1 and SIGNE has 2. Contracts of other
    // dossiers are not counted.
    EXPECT_EQ(viewer.graphe->values(), (QList<double>{1, 2}));
    EXPECT_TRUE(viewer.Btn_Printer->isEnabled());
    EXPECT_FALSE(viewer.Btn_Add->isEnabled());
    EXPECT_TRUE(viewer.WebBrowser_Stat->toHtml().contains("TOTAL"));
    EXPECT_TRUE(viewer.WebBrowser_Result->toPlainText().contains("Loyer"));

    // Page 1 hides the printer and rotation buttons and shows export. Returning to page 0 brings
    // printing back.
    viewer.TabNoteBook->setCurrentIndex(1);
    EXPECT_FALSE(viewer.Btn_Printer->isVisible());
    EXPECT_FALSE(viewer.Btn_Rotation->isVisible());
    EXPECT_TRUE(viewer.Btn_Export->isVisible());
    viewer.TabNoteBook->setCurrentIndex(0);
    EXPECT_TRUE(viewer.Btn_Printer->isVisible());

    // The mark mode follows the editor's text, including its leading space: " Valeur" selects
    // values and " Pourcentage" selects percentages.
    viewer.Ed_Mark->setText(" Valeur");
    EXPECT_EQ(viewer.graphe->marks(), builders::PieMarks::Value);
    viewer.Ed_Mark->setText(" Pourcentage");
    EXPECT_EQ(viewer.graphe->marks(), builders::PieMarks::Percent);

    QTest::mouseClick(viewer.Btn_Rotation, Qt::LeftButton);
    EXPECT_TRUE(viewer.graphe->isRotating());
    EXPECT_EQ(viewer.Btn_Rotation->toolTip(), "Rotation OFF");
    // The wait gives the rotation timer time to tick before the angle is read.
    QTest::qWait(20);
    EXPECT_NE(viewer.graphe->rotation(), 0);
    QTest::mouseClick(viewer.Btn_Rotation, Qt::LeftButton);
    EXPECT_FALSE(viewer.graphe->isRotating());
    EXPECT_EQ(viewer.Btn_Rotation->toolTip(), "Rotation ON");

    // The chart prints: the title, then the pie, on a page of the printer.
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_temp.file("chart.pdf"));
    // A PDF-format QPrinter writes to a file, so printChart's output can be checked by its size.
    viewer.printChart(printer);
    EXPECT_GT(QFileInfo(m_temp.file("chart.pdf")).size(), 1000);
}

TEST_F(StatViewerTest, ExportsWriteTheTableOfThePageShownAndAFailedStatisticIsReported) {
    TStatMainForm viewer(m_connection, dossier);
    viewer.show();
    viewer.tree_Query->expandAll();
    // Setting the current index, without a click, is enough for the export below to find the
    // statistic's table.
    viewer.tree_Query->setCurrentIndex(node(viewer, "Par état"));
    viewer.TabNoteBook->setCurrentIndex(1);
    const QString text = m_temp.file("stat.txt");
    // The expectation must be registered before exportText, because the file dialog is modal. The
    // callback picks the file and accepts the dialog.
    m_modals.expect<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Exportation au format texte");
        dialog.selectFile(text);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    viewer.exportText();
    m_modals.verifyAllShown();
    // The header holds the statistic field's title with its trailing space, a tab, then "Nombre".
    // One tab-separated row follows per group, each ending in CRLF.
    EXPECT_EQ(testsupport::readFile(text), "Statut \tNombre\r\nPROJET\t1\r\nSIGNE\t2\r\n");

    viewer.TabNoteBook->setCurrentIndex(2);
    const QString html = m_temp.file("liste.html");
    m_modals.expect<QFileDialog>([&](QFileDialog& dialog) {
        dialog.selectFile(html);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    viewer.exportHtml();
    // On page 2 the HTML export writes out the list page, and the written file must equal
    // listPagePath()'s file exactly.
    EXPECT_EQ(testsupport::readFile(html), testsupport::readFile(TStatMainForm::listPagePath()));

    // A text export to a file that cannot be made says so, and writes nothing.
    m_modals.expect<QFileDialog>([&](QFileDialog& dialog) {
        // The folder "absent" is never created, so the file cannot be opened and exportText throws
        // base::AppError.
        dialog.selectFile(m_temp.file("absent/stat.txt"));
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    EXPECT_THROW(viewer.exportText(), base::AppError);

    // Running the statistic on the missing column shows a message naming it in quotes, yet the
    // title panel still switches to it.
    click(viewer, node(viewer, "Cassée"));
    ASSERT_FALSE(m_dialogs.texts().isEmpty());
    EXPECT_TRUE(m_dialogs.texts().last().startsWith("EXECUTION IMPOSSIBLE DE LA REQUETE : \"Cassée\""));
    EXPECT_EQ(viewer.Panel_Result_Title->text(), "Cassée");
}

TEST_F(StatViewerTest, ClosingWritesTheTreeBackAndDropsTheDeletedStatistics) {
    {
        TStatMainForm viewer(m_connection, dossier);
        viewer.show();
        viewer.tree_Query->setCurrentIndex(node(viewer, "Cassée"));
        // Answering No to the confirmation leaves both top-level rows in place.
        m_dialogs.queueAnswer(false);
        viewer.deleteNode();
        EXPECT_EQ(viewer.model()->rowCount(), 2);
        m_dialogs.queueAnswer(true);
        viewer.deleteNode();
        EXPECT_EQ(m_dialogs.texts().last(), "Confirmez-vous la suppression ?");
        EXPECT_EQ(viewer.model()->rowCount(), 1);
        // A statistic dropped on a folder becomes its last child; on a node, it
        // goes before it.
        viewer.tree_Query->expandAll();
        const QModelIndex folder = node(viewer, "Contrats");
        // drop returns true when the statistic is placed under the folder. After the close, its
        // stored NodeLevel is still 1.
        EXPECT_TRUE(viewer.model()->drop(node(viewer, "Par état"), folder));
        // Closing through the button writes the tree back. The checks below run after the viewer
        // has left scope.
        QTest::mouseClick(viewer.Btn_Close, Qt::LeftButton);
    }
    // The deleted statistic is gone from both the tree table and the query table.
    EXPECT_EQ(stored(QString("SELECT COUNT(*) FROM STAT_TREE WHERE Id=%1").arg(broken)).toInt(), 0);
    EXPECT_EQ(stored(QString("SELECT COUNT(*) FROM STAT_QUERY WHERE Id_Tree=%1").arg(broken)).toInt(), 0);
    EXPECT_EQ(stored(QString("SELECT NodeLevel FROM STAT_TREE WHERE Id=%1").arg(statistic)).toInt(), 1);
}

TEST_F(StatViewerTest, AStatisticComposedInTheBuilderIsStoredUnderTheFolderAndRun) {
    TStatMainForm viewer(m_connection, dossier);
    viewer.show();
    viewer.tree_Query->setCurrentIndex(node(viewer, "Contrats"));
    // Ok stays disabled until the builder has a title, a statistic field and a statistic type.
    m_modals.expect<ui::TStatBuilder>([](ui::TStatBuilder& builder) {
        EXPECT_FALSE(builder.Btn_Ok->isEnabled());
        builder.Ed_Title->setText("Montants par état");
        builder.tree_Fields->setCurrentIndex(builder.fieldTree().findField("Statut [CONTRACT.State-STR]"));
        QTest::mouseClick(builder.Btn_StatField, Qt::LeftButton);
        // The statistic field editor shows only the field's title, with two leading spaces and the
        // trailing space kept.
        EXPECT_EQ(builder.Ed_StatField->text(), "  Statut ");
        builder.tree_Fields->setCurrentIndex(
            builder.fieldTree().findField("Désignation [CONTRACT.Title-STR]"));
        QTest::mouseClick(builder.Btn_AddField, Qt::LeftButton);
        // The type list offers sums over the contract's amount fields, shown as "Somme (...)".
        EXPECT_TRUE(builder.typeTexts().contains("Somme (Montant annuel)"));
        builder.Ed_TypeStat->setText("Somme (Montant annuel)");
        ASSERT_TRUE(builder.Btn_Ok->isEnabled());
        QTest::mouseClick(builder.Btn_Ok, Qt::LeftButton);
    });
    // Adding with the folder selected stores the new statistic as a child of "Contrats" and runs
    // it at once, so the title panel shows it.
    viewer.addStatistic();
    m_modals.verifyAllShown();
    const QModelIndex added = node(viewer, "Montants par état");
    ASSERT_TRUE(added.isValid());
    EXPECT_EQ(added.parent().data().toString(), "Contrats");
    EXPECT_EQ(viewer.Panel_Result_Title->text(), "Montants par état");
    // The chosen type replaces {CONTRACT.Id} with {CONTRACT.AnnualCost}. The listed field gets
    // empty braces, and no CRLF follows [FILTERS].
    EXPECT_EQ(
        stored(QString("SELECT Query FROM STAT_QUERY WHERE Id_Tree=%1").arg(viewer.model()->idOf(added)))
            .toString(),
        "[STATFIELD]\r\nStatut [CONTRACT.State-STR]{CONTRACT.AnnualCost}\r\n[FIELDS]\r\n"
        "Désignation [CONTRACT.Title-STR]{}\r\n[FILTERS]");

    // Cancelling the builder opened on a statistic still runs it again.
    viewer.Panel_Result_Title->setText("autre");
    // The builder opened by editNode is cancelled.
    m_modals.reject<ui::TStatBuilder>();
    viewer.editNode();
    EXPECT_EQ(viewer.Panel_Result_Title->text(), "Montants par état");
}
