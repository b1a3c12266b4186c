#include "ScriptedModals.h"

#include "app/DatabaseConfig.h"
#include "base/Clock.h"
#include "base/Globals.h"
#include "ui/FrenchUi.h"
#include "ui/TAbout.h"
#include "ui/TSplash.h"
#include "ui/WidgetDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Splash, ShowsVersionAndThisYearsCopyrightAndFollowsStartUp) {
    // The year is read when the splash is built, so the fixed clock is only needed around
    // construction.
    base::clock::setFixed(QDateTime(QDate(2031, 5, 4), QTime(9, 0)));
    ui::TSplash splash;
    base::clock::clearFixed();
    EXPECT_EQ(splash.objectName(), "Splash");
    EXPECT_EQ(splash.version_->text(), "Version 1.34");
    EXPECT_TRUE(splash.Lab_Copyright->text().contains("2031"));
    EXPECT_FALSE(splash.Lab_Copyright->text().contains("2008"));
    // The gauge runs from 0 to 6.
    EXPECT_EQ(splash.barre->maximum(), 6);

    // Start-up drives it through its observer interface, shown or not.
    app::StartupObserver& observer = splash;
    observer.setSplashGauge(4);
    observer.setSplashMessage(QStringLiteral("Chargement du logiciel ..."));
    // While hidden, the splash still takes the gauge value and the message.
    observer.processEvents();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.barre->value(), 4);
    EXPECT_EQ(splash.info->text(), "Chargement du logiciel ...");
    observer.showSplash();
    EXPECT_TRUE(splash.isVisible());
}

TEST(About, ShowsVersionThisYearAndTheDataSourceOnceAndClosesOnAClick) {
    // The data source name is saved and restored around ShowAbout so other tests see the original.
    const QString savedName = app::databaseConfig().odbcName;
    app::databaseConfig().odbcName = QStringLiteral("CONTRATS_BUREAU");
    base::clock::setFixed(QDateTime(QDate(2031, 5, 4), QTime(9, 0)));
    QPointer<ui::TAbout> about = ui::ShowAbout(nullptr);
    base::clock::clearFixed();
    app::databaseConfig().odbcName = savedName;
    ASSERT_TRUE(about);
    EXPECT_EQ(about->objectName(), "About");
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->Lab_Version->text(), "Version 1.34");
    EXPECT_EQ(about->Lab_Copyright->text(), "Copyright © 2031 Carvello Software Developpement");
    EXPECT_EQ(about->Lab_DSN->text(), "DSN: CONTRATS_BUREAU");
    // Asked again, the box already shown comes forward: one at a time.
    EXPECT_EQ(ui::ShowAbout(nullptr), about.data());

    // A click anywhere, on a label as well, closes it.
    QTest::mouseClick(about->Lab_DSN, Qt::LeftButton);
    // The click closes the box with a deferred delete; flushing DeferredDelete performs it so the
    // QPointer becomes null.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());

    about = ui::ShowAbout(nullptr);
    ASSERT_TRUE(about);
    // A context menu event sent straight to the box closes it the same way.
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), about->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(about.data(), &menu);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(about.isNull());
}

// Answers the next message box by the button with the given text, after noting what it showed.
struct BoxAnswer {
    QString title, text;
    QStringList buttons;
};
void answerNextBox(ScriptedModals& modals, const QString& buttonText, BoxAnswer& seen) {
    // The title, text and buttons are noted before any click; clicking a matching button returns
    // from the lambda, otherwise a failure is added and the box is left open, which ScriptedModals
    // also reports.
    modals.expect<QMessageBox>([buttonText, &seen](QMessageBox& box) {
        seen.title = box.windowTitle();
        seen.text = box.text();
        for (QAbstractButton* button : box.buttons())
            seen.buttons << button->text();
        for (QAbstractButton* button : box.buttons())
            if (button->text() == buttonText)
                return button->click();
        ADD_FAILURE() << "No button " << buttonText.toStdString();
    });
}

TEST(WidgetDialogs, QuestionsAskOuiOrNonAndLineBreaksShow) {
    ScriptedModals modals;
    ui::WidgetDialogs dialogs;
    for (const bool yes : {true, false}) {
        BoxAnswer seen;
        answerNextBox(modals, yes ? QStringLiteral("Oui") : QStringLiteral("Non"), seen);
        // Each "\r" of the question is shown as "\n", under the product name as title.
        EXPECT_EQ(dialogs.confirm(QStringLiteral("Supprimer ce contrat ?\rIl sera perdu.")), yes);
        EXPECT_EQ(seen.title, base::ProductName);
        EXPECT_EQ(seen.text, "Supprimer ce contrat ?\nIl sera perdu.");
        // Sorted so the check does not depend on the order of the box's buttons.
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, (QStringList{"Non", "Oui"}));
    }

    BoxAnswer seen;
    answerNextBox(modals, QStringLiteral("OK"), seen);
    // Each "\r" becomes a line break, so two give an empty line; a message has one button.
    dialogs.message(base::MessageKind::Warning, QStringLiteral("A\r\rB"));
    EXPECT_EQ(seen.text, "A\n\nB");
    EXPECT_EQ(seen.buttons.size(), 1);
}

TEST(WidgetDialogs, QtsOwnButtonsSpeakFrench) {
    // Installs the French interface on the running application, after which Qt's own buttons and
    // the default locale speak French.
    ui::installFrenchUi(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Cancel | QMessageBox::Close);
    EXPECT_TRUE(box.button(QMessageBox::Cancel)->text().contains(QStringLiteral("Annuler")))
        << box.button(QMessageBox::Cancel)->text().toStdString();
    EXPECT_TRUE(box.button(QMessageBox::Close)->text().contains(QStringLiteral("Fermer")));
    EXPECT_EQ(QLocale().dayName(1), "lundi");
}

} // namespace
