// The query tool through its real windows: the builder and its filter dialog, the viewer with its tree,
// results, exports and printing.
#include "DialogTestFixture.h"

#include "base/Win1252.h"
#include "builders/SavedTree.h"
#include "models/FieldTreeModel.h"
#include "models/QueryResultModel.h"
#include "models/SavedTreeModel.h"
#include "ui/TEnterStr.h"
#include "ui/TQueryBuilder.h"
#include "ui/TQueryFilter.h"
#include "ui/TQueryMainForm.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QTreeView>

namespace {

// Field heads are the labels the field tree shows, with table, column and type in brackets;
// pickField finds fields by this full text and scripts store it.
const QString Title = QStringLiteral("Désignation [CONTRACT.Title-STR]");
const QString State = QStringLiteral("Statut [CONTRACT.State-STR]");
const QString Term = QStringLiteral("Date d'échéance [CONTRACT.Date_Term-DATETIME]");
const QString Tacit = QStringLiteral("Tacite reconduction [CONTRACT.TacitRenewal-BOOL]");

// Reads the display text of column 0 on each row of the list's model.
QStringList texts(QListView* list) {
    QStringList result;
    for (int row = 0; row < list->model()->rowCount(); ++row)
        result << list->model()->index(row, 0).data().toString();
    return result;
}

} // namespace

// Each test builds real query windows on the fixture's connection; SetUp points the query folder
// at the program's Query directory and adds two contracts to dossier 3 and one to dossier 4, so
// results from dossier 3 must never show the third title.
class QueryWindows : public DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        base::globals().queryDir = testsupport::programDir() + QStringLiteral("Query/");
        // This title holds <, > and & so the viewer's HTML escaping and the plain-text export can
        // both be checked.
        addContract(Dossier, QStringLiteral("Bail <dépôt> & co"), QStringLiteral("State, Date_Term"),
                    QStringLiteral("'SIGNE', '2008-12-01'"));
        addContract(Dossier, QStringLiteral("Assurance"), QStringLiteral("State"),
                    QStringLiteral("'PROJET'"));
        addContract(Other, QStringLiteral("Caché"), QStringLiteral("State"), QStringLiteral("'ARCHIVE'"));
    }

    // Fails the test if the head is not in the tree or the add button stays disabled once it is
    // selected.
    void pickField(ui::TQueryBuilder& builder, const QString& head) {
        const QModelIndex field = builder.fieldTree().findField(head);
        ASSERT_TRUE(field.isValid()) << head.toStdString();
        builder.tree_Fields->setCurrentIndex(field);
        ASSERT_TRUE(builder.Btn_AddField->isEnabled());
        builder.Btn_AddField->click();
    }
    // Queues the handler for the next TQueryFilter opened modally, so it must be called before the
    // click that opens it.
    void expectFilter(const QString& op, const QString& value) {
        m_modals.expect<ui::TQueryFilter>([op, value](ui::TQueryFilter& filter) {
            filter.Ed_Operator->setText(op);
            filter.Ed_Value->setText(value);
            ASSERT_TRUE(filter.Btn_Ok->isEnabled());
            filter.Btn_Ok->click();
        });
    }
    // Inserts a level-0 folder row of type 1 directly, then stores the query through AddSavedEntry
    // and returns its id, which the viewer's tree reports for the query under that folder.
    qint64 storeQuery(const QString& folderTitle, const QString& title, const QString& script) {
        m_connection.execute(QStringLiteral("INSERT INTO SQL_TREE (Id_File, NodeTitle, NodeLevel, NodePos, "
                                            "NodeType) VALUES (-1, '%1', 0, 0, 1)")
                                 .arg(folderTitle));
        return builders::AddSavedEntry(m_connection, builders::SavedTables::queries(), title, 1, script);
    }
    int count(const QString& sql) { return stored(sql).toInt(); }

    // Dossier 3 is the one the windows open on; dossier 4 holds a contract that must stay out of
    // every result.
    static constexpr int Dossier = 3;
    static constexpr int Other = 4;
};

TEST_F(QueryWindows, TheBuilderComposesFieldsSortsAndAChainOfFilters) {
    ui::TQueryBuilder builder(m_connection, Dossier);
    EXPECT_EQ(builder.Title->text(), QStringLiteral("  Création de requête"));
    EXPECT_FALSE(builder.Btn_AddField->isEnabled());
    pickField(builder, Title);
    pickField(builder, State);
    pickField(builder, Title); // a field added twice is listed once
    // Entries show the label before the bracket, a space, then the sort order, empty when
    // unsorted.
    EXPECT_EQ(texts(builder.lst_Fields), QStringList({"Désignation ", "Statut "}));
    // OK needs a title as well as at least one field.
    EXPECT_FALSE(builder.Btn_Ok->isEnabled());
    builder.Ed_Title->setText(QStringLiteral("Baux"));
    EXPECT_TRUE(builder.Btn_Ok->isEnabled());

    builder.lst_Fields->setCurrentIndex(builder.lst_Fields->model()->index(1, 0));
    // Moving row 1 to the top swaps the two fields.
    builder.Btn_TopField->click();
    EXPECT_EQ(texts(builder.lst_Fields), QStringList({"Statut ", "Désignation "}));
    builder.lst_Fields->setCurrentIndex(builder.lst_Fields->model()->index(1, 0));
    // Descending is applied to the selected row, now Désignation, and shown in braces.
    builder.Popup_SortField_Descending->trigger();
    EXPECT_EQ(texts(builder.lst_Fields), QStringList({"Statut ", "Désignation {Décroissant}"}));

    // Each filter applies to the selected field, and a second filter is joined to the first by an
    // ET link.
    expectFilter(QStringLiteral("Contient"), QStringLiteral("bail"));
    builder.Btn_AddFilter->click();
    builder.lst_Fields->setCurrentIndex(builder.lst_Fields->model()->index(0, 0));
    expectFilter(QStringLiteral("="), QStringLiteral("SIGNE"));
    builder.Btn_AddFilter->click();
    EXPECT_EQ(texts(builder.lst_Filters),
              QStringList({"Désignation  Contient bail", "ET", "Statut  = SIGNE"}));
    // Row 1 is the link, which cannot be deleted alone; Btn_AndOr flips it from ET to OU.
    builder.lst_Filters->setCurrentIndex(builder.lst_Filters->model()->index(1, 0));
    EXPECT_FALSE(builder.Btn_DeleteFilter->isEnabled());
    builder.Btn_AndOr->click();
    // The script stores the full heads; Contient becomes =%bail% and the sort sits in braces, with
    // CR LF between lines.
    EXPECT_EQ(builder.script(),
              QStringLiteral("[FIELDS]\r\nStatut [CONTRACT.State-STR]{}\r\n"
                             "Désignation [CONTRACT.Title-STR]{Décroissant}\r\n[FILTERS]\r\n"
                             "Désignation [CONTRACT.Title-STR]=%bail%\r\nOU\r\n"
                             "Statut [CONTRACT.State-STR]=SIGNE"));

    // Removing a field removes its filters and leaves no link behind.
    builder.lst_Fields->setCurrentIndex(builder.lst_Fields->model()->index(1, 0));
    // Deleting Désignation drops its filter along with the OU link that joined it to Statut's
    // filter.
    builder.Btn_DeleteField->click();
    EXPECT_EQ(texts(builder.lst_Filters), QStringList({"Statut  = SIGNE"}));

    // A script loaded again shows the same lists.
    ui::TQueryBuilder again(m_connection, Dossier);
    again.setScript(builder.script());
    EXPECT_EQ(texts(again.lst_Fields), QStringList({"Statut "}));
    EXPECT_EQ(texts(again.lst_Filters), QStringList({"Statut  = SIGNE"}));
}

TEST_F(QueryWindows, TheFilterDialogChecksTheValueAndOffersTheDossiersValues) {
    const builders::DataBaseDefinition definition =
        builders::DataBaseDefinition::load(builders::QueryDataBaseDefPath());
    // The head selects the column and type in the definition; a text field starts on = and offers
    // the dossier's distinct states, PROJET and SIGNE, without dossier 4's ARCHIVE.
    ui::TQueryFilter state(State, definition, m_connection, Dossier);
    EXPECT_EQ(state.Ed_Field->text(), QStringLiteral("Statut"));
    EXPECT_EQ(state.Ed_Operator->text(), QStringLiteral("="));
    QStringList values = state.values();
    values.sort();
    EXPECT_EQ(values, QStringList({"PROJET", "SIGNE"}));
    EXPECT_FALSE(state.Btn_Value->isHidden());
    // A value containing < disables OK.
    state.Ed_Value->setText(QStringLiteral("a<b"));
    EXPECT_FALSE(state.Btn_Ok->isEnabled());

    ui::TQueryFilter term(Term, definition, m_connection, Dossier);
    // Dates are checked as real days: 31/02/2008 is refused, 31/12/2008 accepted.
    term.Ed_Value->setText(QStringLiteral("31/02/2008"));
    EXPECT_FALSE(term.Btn_Ok->isEnabled());
    term.Ed_Value->setText(QStringLiteral("31/12/2008"));
    EXPECT_TRUE(term.Btn_Ok->isEnabled());

    ui::TQueryFilter amount(QStringLiteral("Montant annuel [CONTRACT.AnnualCost-NUM]"), definition,
                            m_connection, Dossier);
    // A numeric field offers no Contient and accepts a comma as decimal separator.
    EXPECT_FALSE(amount.operators().contains(QStringLiteral("Contient")));
    EXPECT_TRUE(amount.Btn_Value->isHidden()); // no amount in the dossier
    amount.Ed_Value->setText(QStringLiteral("1200,50"));
    EXPECT_TRUE(amount.Btn_Ok->isEnabled());

    // A boolean field hides the operator button.
    ui::TQueryFilter tacit(Tacit, definition, m_connection, Dossier);
    EXPECT_TRUE(tacit.Btn_Operator->isHidden());
}

TEST_F(QueryWindows, TheViewerRunsTheSelectedQueryOnTheOpenDossier) {
    // The filters are joined by OU: SIGNE matches in dossier 3 and ARCHIVE only in dossier 4, so a
    // single row comes back.
    const qint64 id =
        storeQuery(QStringLiteral("Contrats"), QStringLiteral("Baux signés"),
                   QStringLiteral("[FIELDS]\r\n") + Title + QStringLiteral("{Croissant}\r\n[FILTERS]\r\n") +
                       State + QStringLiteral("=SIGNE\r\nOU\r\n") + State + QStringLiteral("=ARCHIVE"));
    ui::TQueryMainForm viewer(m_connection, Dossier);
    EXPECT_EQ(viewer.Panel_Result_Title->text(), QStringLiteral("Sélectionnez une requête"));
    EXPECT_TRUE(viewer.Btn_Add->isEnabled()); // the first node, a folder, is selected
    EXPECT_FALSE(viewer.Btn_Export->isEnabled());
    // The stored query is the first child of the first folder.
    const QModelIndex query = viewer.tree().index(0, 0, viewer.tree().index(0, 0));
    ASSERT_EQ(viewer.tree().idOf(query), id);
    viewer.selectNode(query);
    viewer.runSelected();
    EXPECT_TRUE(viewer.Btn_Export->isEnabled());
    EXPECT_FALSE(viewer.Btn_Add->isEnabled());
    EXPECT_EQ(viewer.Panel_Result_Title->text(), QStringLiteral("Baux signés"));
    // textResult gives the header line, then one line per row.
    EXPECT_EQ(viewer.textResult(), QStringList({"Désignation ", "Bail <dépôt> & co"}));
    EXPECT_EQ(viewer.result().rowCount(), 1);
    // The saved page escapes <, > and &, while the browser's plain text shows them as typed.
    const QString page = QString::fromUtf8(testsupport::readFile(viewer.pagePath()));
    EXPECT_TRUE(page.contains(QStringLiteral("Bail &lt;dépôt&gt; &amp; co")));
    EXPECT_TRUE(viewer.WebBrowser_Result->toPlainText().contains(QStringLiteral("Bail <dépôt> & co")));

    const QString text = m_temp.file(QStringLiteral("export.txt"));
    // Queued before the action that opens the file dialog; accept is invoked through the
    // meta-object system.
    m_modals.expect<QFileDialog>([text](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Exportation au format texte"));
        dialog.selectFile(text);
        QMetaObject::invokeMethod(&dialog, "accept");
    });
    viewer.Popup_Export_Text->trigger();
    // The text export is Windows-1252 with CR LF endings, the header line first.
    EXPECT_EQ(testsupport::readFile(text),
              base::win1252::encode(QStringLiteral("Désignation \r\nBail <dépôt> & co\r\n")));

    const QString pdf = m_temp.file(QStringLiteral("page.pdf"));
    m_modals.expect<QPrintDialog>([pdf](QPrintDialog& dialog) {
        dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
        dialog.printer()->setOutputFileName(pdf);
        // Accepted as it stands: accept() would read the printer back from the dialog's own choices.
        dialog.done(QDialog::Accepted);
    });
    viewer.Btn_Print->click();
    // A file starting with %PDF shows the print went to the chosen file as PDF.
    EXPECT_TRUE(testsupport::readFile(pdf).startsWith("%PDF"));
}

TEST_F(QueryWindows, AFailingQueryIsReportedWithItsTitle) {
    storeQuery(QStringLiteral("Contrats"), QStringLiteral("Cassée"),
               QStringLiteral("[FIELDS]\r\nX [CONTRACT.NoSuchColumn-STR]{}\r\n[FILTERS]"));
    ui::TQueryMainForm viewer(m_connection, Dossier);
    viewer.selectNode(viewer.tree().index(0, 0, viewer.tree().index(0, 0)));
    viewer.runSelected();
    // Exactly one message, starting with the title and the error heading, with bare CRs as
    // separators.
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts()[0].startsWith(
        QStringLiteral("EXECUTION IMPOSSIBLE DE LA REQUETE : \"Cassée\" \r\r## MESSAGE D'ERREUR ##\r")))
        << m_dialogs.texts()[0].toStdString();
    // The viewer stays enabled after the failure.
    EXPECT_TRUE(viewer.isEnabled());
}

TEST_F(QueryWindows, QueriesAddedInTheViewerAreStoredAndDeletedOnesGoWhenItCloses) {
    const qint64 old =
        storeQuery(QStringLiteral("Anciennes"), QStringLiteral("A jeter"), QStringLiteral("x"));
    {
        ui::TQueryMainForm viewer(m_connection, Dossier);
        // Answers the name prompt that addFolder opens.
        m_modals.accept<ui::TEnterStr>({{"Ed_Str", QStringLiteral("Nouveau dossier")}});
        // preparePopup with an empty index must leave the add-folder action enabled; clearing the
        // current index then puts the new folder at the top level, row 1 after the seeded folder.
        viewer.preparePopup({}, true);
        ASSERT_TRUE(viewer.Popup_Tree_AddFolder->isEnabled());
        viewer.tree_Query->setCurrentIndex({});
        viewer.addFolder();
        const QModelIndex folder = viewer.tree().index(1, 0);
        EXPECT_EQ(viewer.tree().titleOf(folder), QStringLiteral("Nouveau dossier"));

        // The builder handler uses pickField and expectFilter from inside the modal, queuing the
        // filter handler before its own click opens the filter.
        m_modals.expect<ui::TQueryBuilder>([this](ui::TQueryBuilder& builder) {
            builder.Ed_Title->setText(QStringLiteral("Projets"));
            pickField(builder, Title);
            builder.lst_Fields->setCurrentIndex(builder.lst_Fields->model()->index(0, 0));
            expectFilter(QStringLiteral("="), QStringLiteral("Assurance"));
            builder.Btn_AddFilter->click();
            builder.Btn_Ok->click();
        });
        viewer.selectNode(folder);
        viewer.addRequest();
        // addRequest runs the new query at once: one row, Assurance.
        EXPECT_EQ(viewer.Panel_Result_Title->text(), QStringLiteral("Projets"));
        EXPECT_EQ(viewer.textResult(), QStringList({"Désignation ", "Assurance"}));

        viewer.selectNode(viewer.tree().index(0, 0));
        // Yes is queued for the confirmation that deleteNode asks.
        m_dialogs.queueAnswer(true);
        viewer.deleteNode();
        EXPECT_EQ(m_dialogs.texts().value(0), QStringLiteral("Confirmez-vous la suppression ?"));
        // Nothing is deleted before the window closes.
        EXPECT_EQ(
            count(QStringLiteral("SELECT Count(*) FROM SQL_QUERY WHERE Id_Tree=") + QString::number(old)), 1);
        // Clicking Close applies the pending deletion; the window is then destroyed at the end of
        // the scope, before the database checks.
        viewer.Btn_Close->click();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM SQL_QUERY WHERE Id_Tree=") + QString::number(old)),
              0);
    // Two tree rows remain, the new folder and its query, whose level-1 row carries the title
    // Projets.
    EXPECT_EQ(count(QStringLiteral("SELECT Count(*) FROM SQL_TREE")), 2);
    EXPECT_EQ(stored(QStringLiteral("SELECT NodeTitle FROM SQL_TREE WHERE NodeLevel=1")).toString(),
              QStringLiteral("Projets"));
    EXPECT_TRUE(stored(QStringLiteral("SELECT Query FROM SQL_QUERY"))
                    .toString()
                    .contains(QStringLiteral("=Assurance")));
}
