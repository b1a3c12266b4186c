/*
 * Checks OpenHelp, which opens globals().helpFile through an injected opener and says so when the
 * file is missing or the opener fails. Also checks the guide shipped with the program for its
 * encoding, language and topics. Globals are saved and restored around each test because helpFile
 * is changed.
 */
#include "app/Help.h"

#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

namespace {

class HelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_saved = base::globals();
        base::setDialogs(&m_dialogs);
    }
    void TearDown() override {
        base::setDialogs(nullptr);
        base::globals() = m_saved;
    }
    // Records what it was asked to open and answers as told.
    app::UrlOpener opener(bool opens) {
        // The lambda captures this, so it must not outlive the fixture; it records every URL it is
        // given.
        return [this, opens](const QUrl& url) {
            m_opened << url;
            return opens;
        };
    }

    testsupport::TempFolder m_temp;
    base::ScriptedDialogs m_dialogs;
    QList<QUrl> m_opened;
    base::Globals m_saved;
};

} // namespace

TEST_F(HelpTest, AMissingGuideIsSaidAndNothingIsOpened) {
    base::globals().helpFile = m_temp.file(QStringLiteral("html/aide.html"));
    EXPECT_FALSE(app::OpenHelp(opener(true)));
    // The file's absence is checked before the opener is called, so nothing is recorded.
    EXPECT_TRUE(m_opened.isEmpty());
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().text, "Le fichier d'aide est introuvable !");
}

TEST_F(HelpTest, TheGuideIsOpenedAsALocalFileAndAFailureToOpenItIsSaid) {
    const QString guide = m_temp.file(QStringLiteral("html/aide.html"));
    testsupport::writeFile(guide, "<html></html>");
    base::globals().helpFile = guide;
    EXPECT_TRUE(app::OpenHelp(opener(true)));
    // The guide is passed as a local-file URL, not as a bare path.
    EXPECT_EQ(m_opened, QList<QUrl>{QUrl::fromLocalFile(guide)});
    EXPECT_TRUE(m_dialogs.shown().empty());

    // The first call showed nothing, so the single message is the warning from this failing
    // opener, and it names the file.
    EXPECT_FALSE(app::OpenHelp(opener(false)));
    ASSERT_EQ(m_dialogs.shown().size(), 1u);
    EXPECT_EQ(m_dialogs.shown().front().kind, base::MessageKind::Warning);
    EXPECT_TRUE(m_dialogs.shown().front().text.contains(guide));
}

TEST_F(HelpTest, TheShippedGuideIsFrenchHtmlCoveringWhatTheProgramDoes) {
    const QByteArray bytes =
        testsupport::readFile(testsupport::programDir() + QStringLiteral("html/aide.html"));
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // Invalid UTF-8 stops the test before any content is checked.
    ASSERT_FALSE(utf8.hasError());
    EXPECT_TRUE(text.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("<html lang=\"fr\">")));
    for (const char* topic : {"Dossiers", "La fiche du contrat", "L'arbre de navigation", "Listes et tri",
                              "Propriétés", "Trier la base sur ...", "Tous les contrats"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(topic))) << topic;
}
