// The text export and import windows as the main window opens them: fields picked and ordered, scripts,
// the separator, the wizard's preview, mending and binding, and what the dossier holds afterwards.
#include "MainWindowTestFixture.h"

#include "base/Win1252.h"
#include "ui/TExportFile.h"
#include "ui/TImportFile.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

namespace {

using mainwindow::MainWindowFixture;

// Returns the column-0 display text of every row of the list's model, in model order; the tests
// compare it with whole QStringLists, so both order and count matter.
QStringList rows(const QListView* list) {
    QStringList texts;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, 0).data().toString();
    return texts;
}

// Makes the first row whose column-0 text equals the given text current. If nothing matches,
// ADD_FAILURE records a non-fatal failure and the current index stays as it was, so a following
// button click acts on the earlier selection.
void selectRow(QListView* list, const QString& text) {
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, 0).data().toString() == text) {
            list->setCurrentIndex(model->index(row, 0));
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString();
}

// Adds, on top of the main window fixture, one dossier holding two contracts that the export and
// import tests rely on.
class ExchangeWindowsTest : public MainWindowFixture {
  protected:
    // The base SetUp must run first. The two contracts are the baseline: the export expects them
    // back as the B-1 and A-1 lines, and the import test expects 4 contracts in the dossier after
    // 2 are imported. "Bail; dépôt" carries a semicolon and accents into the exported text.
    void SetUp() override {
        MainWindowFixture::SetUp();
        dossier = addDossier(QStringLiteral("Bureau"));
        addContract(dossier, QStringLiteral("Bail; dépôt"), QStringLiteral("B-1"));
        addContract(dossier, QStringLiteral("Assurance"), QStringLiteral("A-1"));
    }
    // The file dialog that comes next: its title checked, the file chosen.
    void chooseFile(const QString& title, const QString& path) {
        // Queued before the action that opens the dialog; the lambda runs when that dialog shows,
        // checks its title, picks the path and accepts it.
        m_modals.expect<QFileDialog>([title, path](QFileDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), title);
            dialog.selectFile(path);
            QMetaObject::invokeMethod(&dialog, "accept");
        });
    }
    // ASSERT_TRUE inside this void helper only leaves the helper, so after a failed assertion the
    // calling test goes on without the click.
    void add(ui::TExportFile& screen, const QString& label) {
        selectRow(screen.ListBox_DBFields, label);
        ASSERT_TRUE(screen.Btn_Add_ExportField->isEnabled());
        screen.Btn_Add_ExportField->click();
    }
    // Id returned by addDossier; the import test counts the contracts filed under it.
    int dossier = 0;
};

} // namespace

TEST_F(ExchangeWindowsTest, TheExportWritesTheChosenFieldsInTheirOrderWithTheTypedSeparator) {
    openWindow();
    const QString file = m_temp.file(QStringLiteral("Export/contrats.txt"));
    m_modals.expect<ui::TExportFile>([&](ui::TExportFile& screen) {
        EXPECT_FALSE(screen.Check_Partial->isEnabled());
        EXPECT_FALSE(screen.Btn_Ok->isEnabled());
        // With one field added, the database list has 28 rows; with two, it has 27. An added field
        // leaves this list.
        EXPECT_EQ(rows(screen.ListBox_DBFields).size(), 29);
        add(screen, QStringLiteral("N° du contrat"));
        add(screen, QStringLiteral("Désignation"));
        // The number was added first, yet the export list shows it second.
        EXPECT_EQ(rows(screen.ListBox_ExportFields), (QStringList{"Désignation", "N° du contrat"}));
        EXPECT_EQ(rows(screen.ListBox_DBFields).size(), 27);
        // The number first: moved up from the last place.
        selectRow(screen.ListBox_ExportFields, QStringLiteral("N° du contrat"));
        screen.Btn_TopField->click();
        screen.Btn_TopField->click();
        EXPECT_EQ(rows(screen.ListBox_ExportFields), (QStringList{"N° du contrat", "Désignation"}));
        EXPECT_FALSE(screen.Edit1->isVisibleTo(&screen));
        screen.Ed_Separator->setText(QStringLiteral("Autre caractère"));
        EXPECT_TRUE(screen.Edit1->isVisibleTo(&screen));
        mainwindow::typeText(screen.Edit1, QStringLiteral("||"));
        EXPECT_EQ(screen.separator(), "||");
        chooseFile(QStringLiteral("Exportation au format texte"), file);
        // Ok needs at least one export field, since it was disabled on opening. It opens the file
        // dialog queued just above.
        ASSERT_TRUE(screen.Btn_Ok->isEnabled());
        screen.Btn_Ok->click();
    });
    trigger("Popup_Tools_Export");
    // The message joins its two lines with a lone \r.
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Exportation terminée.\r2 enregistrements exportés."});
    // The header holds the field labels, then there is one line per contract in the order they
    // were added. Lines end in CRLF and the bytes are Win1252. "Bail; dépôt" is written as it is
    // because the separator is "||".
    EXPECT_EQ(testsupport::readFile(file),
              base::win1252::encode("N° du contrat||Désignation\r\nB-1||Bail; dépôt\r\nA-1||Assurance\r\n"));
}

TEST_F(ExchangeWindowsTest, AScriptSavedInOneOrderIsLoadedInAlphabeticalOrder) {
    openWindow();
    const QString script = m_temp.file(QStringLiteral("Export/choix.xpt"));
    m_modals.expect<ui::TExportFile>([&](ui::TExportFile& screen) {
        add(screen, QStringLiteral("Référence"));
        add(screen, QStringLiteral("Désignation"));
        // Référence is moved to the top, so the list is saved as Référence then Désignation.
        selectRow(screen.ListBox_ExportFields, QStringLiteral("Référence"));
        screen.Btn_TopField->click();
        chooseFile(QStringLiteral("Sauvegarder le script d'exportation"), script);
        screen.Btn_Save->click();
        // Cancel closes the window after the save; the script file stays behind for the second
        // opening.
        screen.Btn_Cancel->click();
    });
    trigger("Popup_Tools_Export");
    // A script is one field label per line, with CRLF endings and Win1252 bytes.
    EXPECT_EQ(testsupport::readFile(script),
              QByteArray(base::win1252::encode("Référence\r\nDésignation\r\n")));
    m_modals.expect<ui::TExportFile>([&](ui::TExportFile& screen) {
        chooseFile(QStringLiteral("Charger un script d'exportation"), script);
        screen.Btn_Open->click();
        EXPECT_EQ(rows(screen.ListBox_ExportFields), (QStringList{"Désignation", "Référence"}));
        // Fields loaded from a script leave the database list just as added ones do: 29 − 2 = 27.
        EXPECT_EQ(rows(screen.ListBox_DBFields).size(), 27);
        // Loading a script alone is enough to enable Ok.
        EXPECT_TRUE(screen.Btn_Ok->isEnabled());
        screen.Btn_Cancel->click();
    });
    trigger("Popup_Tools_Export");
}

TEST_F(ExchangeWindowsTest, TheWizardMendsPreviewsBindsAndImportsIntoTheOpenDossier) {
    openWindow();
    const QString file = m_temp.file(QStringLiteral("entrée.csv"));
    // The second record, "Prêt;P-1", is cut short and goes on in the next line ";Durand". "Bail"
    // is quoted.
    testsupport::writeFile(file, base::win1252::encode("Désignation;N° du contrat;Nom\r\n"
                                                       "Prêt;P-1\r\n"
                                                       ";Durand\r\n"
                                                       "\"Bail\";B-1;Martin\r\n"
                                                       "Location;L-1;Dupont\r\n"));
    chooseFile(QStringLiteral("Sélectionnez le fichier texte contenant les adresses à importer"), file);
    m_modals.expect<ui::TImportFile>([&](ui::TImportFile& wizard) {
        EXPECT_EQ(wizard.page(), 1);
        EXPECT_FALSE(wizard.Btn_Prior->isEnabled());
        EXPECT_TRUE(wizard.Btn_Next->isEnabled());
        // The separator is chosen by its displayed name, not typed as a character.
        wizard.Ed_Separator->setText(QStringLiteral("Point virgule"));
        // The record cut after "P-1" is whole again.
        EXPECT_EQ(rows(wizard.List_ImportFile).value(1), "Prêt;P-1;Durand");
        // 3 records: the header is not counted, and the record split over two lines counts once.
        EXPECT_EQ(wizard.Lab_ImportFile->text(),
                  "Aperçu du fichier formaté avec le séparateur sélectionné (3 Enregistrements)");
        const QAbstractItemModel* grid = wizard.Grid_ImportFile->model();
        // 4 rows are the header plus the 3 records. Column 0 is not file data: row 0 shows "
        // 0000". File fields start at column 1, so (2,1) is the Bail record's first field, with
        // the quotes removed.
        EXPECT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(grid->index(0, 0).data().toString(), " 0000");
        EXPECT_EQ(grid->index(2, 1).data().toString(), "Bail");

        wizard.Btn_Next->click();
        EXPECT_EQ(wizard.page(), 2);
        // Columns whose header equals a destination field name are bound without user action; only
        // "Nom" is left to bind by hand.
        EXPECT_EQ(rows(wizard.LinkList),
                  (QStringList{"Désignation = Désignation", "N° du contrat = N° du contrat"}));
        EXPECT_EQ(rows(wizard.SourceFieldlist), QStringList{"Nom"});
        selectRow(wizard.DestinationFieldlist, QStringLiteral("Personnes physiques n°1 (Nom)"));
        wizard.Btn_Add->click();
        EXPECT_EQ(rows(wizard.LinkList).last(), "Personnes physiques n°1 (Nom) = Nom");
        // Code generation with prefix "C-" and start value 100; the check below expects the
        // Location contract to get C-101.
        wizard.Check_Code->setChecked(true);
        wizard.Ed_Prefix->setText(QStringLiteral("C-"));
        wizard.Ed_Code->setValue(100);
        // This answers the "Confirmez-vous l'importation ?" question that Ok raises; false would
        // leave the dossier unchanged.
        m_dialogs.queueAnswer(true);
        wizard.Btn_Ok->click();
    });
    trigger("Popup_Tools_Import");
    ASSERT_EQ(m_dialogs.texts().size(), 2);
    EXPECT_EQ(m_dialogs.texts()[0], "Confirmez-vous l'importation ?");
    // Only the start is compared, because the message may go on after the count.
    EXPECT_TRUE(m_dialogs.texts()[1].startsWith("Importation terminée.\r2 enregistrements importés."))
        << m_dialogs.texts()[1].toStdString();
    // 4 = the 2 contracts from SetUp plus the 2 reported as imported.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Id_File=%1").arg(dossier)), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT WHERE Code='C-101' AND Title='Location'")),
              1);
    // The check counts the PEOPLE rows whose Id_File is -1.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEOPLE WHERE Id_File=-1")), 2);
    // The main window reads the dossier again: the new contracts can be browsed.
    EXPECT_EQ(contract().recordCount(), 4);
}

TEST_F(ExchangeWindowsTest, UnbindingPutsColumnAndFieldBackAndCancellingTheFileDialogOpensNothing) {
    openWindow();
    const QString file = m_temp.file(QStringLiteral("f.txt"));
    // The test sets no separator, yet on page 2 "Désignation" is still split from "Z" as a column
    // of its own.
    testsupport::writeFile(file, "Désignation\tZ\r\nA\tB\r\n");
    chooseFile(QStringLiteral("Sélectionnez le fichier texte contenant les adresses à importer"), file);
    m_modals.expect<ui::TImportFile>([&](ui::TImportFile& wizard) {
        wizard.Btn_Next->click();
        ASSERT_EQ(rows(wizard.LinkList), QStringList{"Désignation = Désignation"});
        // Removing the only link puts the column back into SourceFieldlist ahead of Z and the
        // field at the end of DestinationFieldlist.
        wizard.Btn_Delete->click();
        EXPECT_TRUE(rows(wizard.LinkList).isEmpty());
        EXPECT_EQ(rows(wizard.SourceFieldlist), (QStringList{"Désignation", "Z"}));
        EXPECT_EQ(rows(wizard.DestinationFieldlist).last(), "Désignation");
        // Ok stays disabled while no link exists.
        EXPECT_FALSE(wizard.Btn_Ok->isEnabled());
        wizard.Btn_Prior->click();
        EXPECT_EQ(wizard.page(), 1);
        wizard.Btn_Cancel->click();
    });
    trigger("Popup_Tools_Import");
    // The file dialog is rejected. No wizard expectation is queued, so the wizard must not open.
    m_modals.expect<QFileDialog>([](QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "reject"); });
    trigger("Popup_Tools_Import");
    // Across both attempts nothing was imported and no message box was shown.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM CONTRACT")), 2);
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}
