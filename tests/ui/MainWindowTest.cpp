/*
 * Tests of the main window's own behaviour: the menus it offers, how closing posts or keeps a
 * pending contract edit and writes the settings file, and the help and about commands. The window
 * tests build on the shared fixture. They change the data module's Contract dataset directly, then
 * close the window and read the database and the settings file to see what got through. The
 * large-fonts tests need no window. They call ScreenScalePercent and RunLargeFontsCheck directly,
 * with dialogs and modals they install themselves.
 */
#include "MainWindowTestFixture.h"

#include "ui/MainMenus.h"
#include "ui/TGrandePolicesMsg.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopedValueRollback>

#include <gtest/gtest.h>

namespace {

class MainWindowTest : public mainwindow::MainWindowFixture {
  protected:
    // The settings file in the test's temporary folder, which closing the window writes.
    QString settingsFile() const { return m_temp.file(base::SettingsFileName); }
    // Reads Title straight from the database, so it shows what was posted, not what the dataset
    // holds.
    QString storedTitle(qint64 id) { return stored(QStringLiteral("Title"), id).toString(); }
};

// Menu captions in order with separators dropped, so the comparisons do not depend on where
// separators sit.
QStringList captions(const QList<QAction*>& actions) {
    QStringList result;
    for (const QAction* action : actions)
        if (!action->isSeparator())
            result << action->text();
    return result;
}

// Exit must post the unposted edit, close the Contract, ContractFile and Event datasets, and write
// the window state and first-launch flag to the settings file.
TEST_F(MainWindowTest, QuitPostsThePendingContractEditAndSavesThePlacement) {
    const int dossier = addDossier(QStringLiteral("Bureau"));
    const qint64 id = addContract(dossier, QStringLiteral("Ancien titre"));
    ui::TMainForm& window = openWindow();
    // The caption ends with the name of the only dossier in the database.
    EXPECT_EQ(window.windowTitle(), "Mantivo Zadovada 1.34 - Bureau");
    // Only what works today is offered.
    EXPECT_EQ(captions(window.menuBar()->actions()),
              (QStringList{"&Fichier", "&Paramètrage", "&Recherche", "&Liste", "&Statistiques", "  &Html  ",
                           "&Outils", "&?"}));
    EXPECT_EQ(captions(window.menus->Popup_File->actions()),
              (QStringList{"&Ouvrir un dossier", "&Fermer ce dossier", "&Créer un dossier",
                           "&Modifier ce dossier", "&Supprimer ce dossier", "&Propriétés", "&Quitter"}));
    EXPECT_EQ(captions(window.menus->Popup_List->actions()),
              (QStringList{"&Tous les contrats", "&Zadovada en alertes"}));
    EXPECT_EQ(captions(window.menus->Popup_Tools->actions()),
              (QStringList{"&Trier la base sur ...", "&Dupliquer", "&Importation (format texte)",
                           "&Exportation (format texte)", "&Base de données"}));
    EXPECT_EQ(captions(window.menus->Popup_Help->actions()), (QStringList{"&Aide", "&A propos"}));

    // The field is changed without posting, which leaves the dataset in edit mode for Exit to
    // post.
    m_module->Contract.setValue(QStringLiteral("Title"), QStringLiteral("Bail du dépôt"));
    window.menus->Popup_File_Exit->trigger();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(storedTitle(id), "Bail du dépôt");
    EXPECT_FALSE(m_module->Contract.isOpen());
    EXPECT_FALSE(m_module->ContractFile.isOpen());
    EXPECT_FALSE(m_module->Event.isOpen());
    const QByteArray ini = testsupport::readFile(settingsFile());
    // The settings are matched with CRLF line ends, so a writer using bare LF would fail these
    // checks.
    EXPECT_TRUE(ini.contains("State=wsNormal\r\n")) << ini.constData();
    EXPECT_TRUE(ini.contains("FirstLaunch=0\r\n"));
    EXPECT_TRUE(m_dialogs.shown().empty()) << m_dialogs.texts().join('\n').toStdString();
}

// A normal close is refused when the post fails, but closeForTermination closes anyway. It keeps
// the other writer's title and still writes the settings.
TEST_F(MainWindowTest, AnEditThatCannotBePostedKeepsTheWindowOpenUnlessTheSessionEnds) {
    const int dossier = addDossier(QStringLiteral("Bureau"));
    const qint64 id = addContract(dossier, QStringLiteral("Ancien titre"));
    ui::TMainForm& window = openWindow();
    m_module->Contract.setValue(QStringLiteral("Title"), QStringLiteral("Mon titre"));
    // Someone else changed the row meanwhile: posting must fail.
    m_connection.execute(QStringLiteral("UPDATE CONTRACT SET Title='Leur titre' WHERE Id=%1").arg(id));
    // The file is removed first, so the test can tell whether the refused close wrote settings.
    QFile::remove(settingsFile());

    // close() returns false because the close is refused. One error message is shown and the
    // dataset stays in edit mode.
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Error);
    EXPECT_TRUE(m_module->Contract.isEditing());
    EXPECT_FALSE(QFile::exists(settingsFile()));

    window.closeForTermination();
    EXPECT_FALSE(window.isVisible());
    // The unposted edit never reaches the row, so the database keeps the value written by the
    // UPDATE above.
    EXPECT_EQ(storedTitle(id), "Leur titre");
    EXPECT_TRUE(QFile::exists(settingsFile()));
    EXPECT_EQ(m_dialogs.shown().size(), 1u); // the second failure goes to stderr, not to a box
}

// The help path points into a folder that does not exist. The rollback puts the global back when
// the test body ends.
TEST_F(MainWindowTest, TheHelpAndAboutCommandsOfTheMenu) {
    ui::TMainForm& window = openWindow();
    // No guide where the program looks for it: said, nothing opened.
    const QScopedValueRollback<QString> help(base::globals().helpFile,
                                             m_temp.file(QStringLiteral("absent/aide.html")));
    window.menus->Popup_Help_Content->trigger();
    EXPECT_EQ(m_dialogs.texts(), QStringList{"Le fichier d'aide est introuvable !"});

    window.menus->Popup_Help_About->trigger();
    // The about box is still visible after trigger returns, so it is looked up as a child by name
    // and closed by hand.
    auto* about = window.findChild<QDialog*>(QStringLiteral("About"));
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    about->close();
}

// The percent is the dpi over 96 times the ratio. For example, 96 x 1.25 gives 125 and 144 x 1
// gives 150. A dpi of 96.4 still gives a whole 100, and a dpi of 0 falls back to 100.
TEST(LargeFontsCheck, TheScaleIsTheLogicalDpiTimesThePixelRatio) {
    const struct {
        double dpi, ratio;
        int percent;
    } cases[] = {
        {96, 1, 100},   {96.4, 1, 100}, {96, 1.25, 125},
        {96, 1.5, 150}, {96, 2, 200},   {144, 1, 150}, // a platform that reports the scale as its logical dpi
        {72, 1, 75},    {0, 1, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ui::ScreenScalePercent(c.dpi, c.ratio), c.percent) << c.dpi << " x " << c.ratio;
}

// With the third argument true, nothing is shown and true comes back. With the fourth false, the
// notice goes to the dialogs as a message and false comes back. Otherwise, above 100 percent, the
// notice dialog opens.
TEST(LargeFontsCheck, TheNoticeAppearsAbove100PercentAndItsBoxSilencesItForGood) {
    base::ScriptedDialogs dialogs;
    base::setDialogs(&dialogs);
    // At the normal size or below nothing shows, and the setting is not set for good.
    EXPECT_FALSE(ui::RunLargeFontsCheck(nullptr, 100, false, true));
    EXPECT_FALSE(ui::RunLargeFontsCheck(nullptr, 75, false, true));
    // At 125 with the third argument true, no notice is raised and the result stays true.
    EXPECT_TRUE(ui::RunLargeFontsCheck(nullptr, 125, true, true));
    EXPECT_TRUE(dialogs.shown().empty());

    // Unattended, the notice is reported and the choice stays open.
    EXPECT_FALSE(ui::RunLargeFontsCheck(nullptr, 125, false, false));
    ASSERT_EQ(dialogs.shown().size(), 1u);
    // The reported notice names 96 ppp, the size it compares against.
    EXPECT_TRUE(dialogs.shown().front().text.contains(QStringLiteral("96 ppp")));
    base::setDialogs(nullptr);

    // On screen, the answer is the state of "Ne afficher ce message" when the notice is closed.
    ScriptedModals modals;
    // Both states of the box are tried, to show that the result follows the tick and not a fixed
    // value.
    for (const bool tick : {true, false}) {
        QString caption;
        modals.expect<ui::TGrandePolicesMsg>([&](ui::TGrandePolicesMsg& notice) {
            caption = notice.windowTitle();
            notice.Check_Hide->setChecked(tick);
            notice.Btn_Close->click();
        });
        // At 150 and on screen, the result is whatever the box held when Close was clicked.
        EXPECT_EQ(ui::RunLargeFontsCheck(nullptr, 150, false, true), tick);
        EXPECT_EQ(caption, "Détection de grandes polices");
    }
}

} // namespace
