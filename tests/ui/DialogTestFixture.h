/*
 * Gives each UI test its own copy of the shipped database in a temporary folder, a main data
 * module built over it and scripted message boxes in place of real ones, then puts the program's
 * shared state back. SetUp saves the globals and the database configuration before pointing them
 * at the temporary folder, and TearDown copies the saved values back at the end. TearDown first
 * unhooks the message boxes and closes any visible window, then lets events run, and only then
 * releases the module and the connection under it. The helpers insert contracts, read single
 * stored values, type text key by key and walk the Tab order.
 */
#pragma once

#include "ScriptedModals.h"
#include "app/DatabaseConfig.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/UserDialogs.h"
#include "contracts/ContractRules.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

// A copy of the shipped database in a temporary data folder, the main data module over it, the
// program's icons, scripted message boxes and scripted modal dialogs.
class DialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the next lines overwrite them, so TearDown can restore what the previous
        // test or the program had.
        m_savedGlobals = base::globals();
        m_savedConfig = app::databaseConfig();
        base::globals().dataDir = m_temp.path();
        base::globals().programDir = testsupport::programDir();
        base::globals().currentDossierId = -1;
        base::settings() = base::Settings();
        app::databaseConfig().dataDir = m_temp.path();
        app::databaseConfig().backupPath.clear();
        const QString database = m_temp.file(QStringLiteral("Data/Access/CONTRACT.MDB"));
        testsupport::copyShippedDatabase(database);
        m_connection.open(database);
        // The module is created over the connection opened just above, so the connection must be
        // open first; TearDown releases them in the reverse order.
        m_module = contracts::CreateMainDataModule(m_connection, app::databaseConfig().databaseDir);
        // From here on message boxes go to m_dialogs, which records them instead of showing them.
        base::setDialogs(&m_dialogs);
    }
    void TearDown() override {
        base::setDialogs(nullptr);
        // Popups left open by a failed test must not reach the next one.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                window->close();
        // Lets the close events just sent be handled while the module and the connection still
        // exist.
        QApplication::processEvents();
        m_module.reset();
        m_connection.close();
        base::globals() = m_savedGlobals;
        app::databaseConfig() = m_savedConfig;
        base::settings() = base::Settings();
    }

    qint64 addContract(int dossierId, const QString& title, const QString& extraColumns = {},
                       const QString& extraValues = {}) {
        // extraColumns and extraValues are spliced in raw, each behind a comma only when
        // non-empty; only the title has its quotes doubled, so "l'an" is stored from 'l''an'.
        // Returns the id of the inserted row.
        m_connection.execute(
            QStringLiteral("INSERT INTO CONTRACT (Id_File, Title%1) VALUES (%2, '%3'%4)")
                .arg(extraColumns.isEmpty() ? QString() : QStringLiteral(", ") + extraColumns)
                .arg(dossierId)
                .arg(QString(title).replace(QLatin1Char('\''), QStringLiteral("''")))
                .arg(extraValues.isEmpty() ? QString() : QStringLiteral(", ") + extraValues));
        return m_connection.lastInsertId();
    }

    QVariant stored(const QString& statement) {
        db::SqliteStatement query = m_connection.prepare(statement);
        // A statement that yields no row gives a null QVariant, which reads as an empty string or
        // zero.
        return query.step() ? query.value(0) : QVariant();
    }

    // Types text as keys, accented letters included (QTest's own helper knows ASCII only).
    static void typeText(QWidget* widget, const QString& text) {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // The names of the controls the Tab key goes through, from first on.
    static QStringList tabOrder(QWidget* window, QWidget* first, int count) {
        window->show();
        window->activateWindow();
        // Tab clicks only move focus inside an active window, hence the wait before the first key.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        first->setFocus(Qt::TabFocusReason);
        QStringList names{first->objectName()};
        // count includes first, so a count of 6 sends five Tab presses; a step where nothing has
        // focus records an empty name.
        for (int i = 1; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            names << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
        }
        return names;
    }

    testsupport::TempFolder m_temp;
    db::SqliteConnection m_connection;
    std::unique_ptr<db::TDataModule1> m_module;
    base::ScriptedDialogs m_dialogs;
    ScriptedModals m_modals;
    base::Globals m_savedGlobals;
    app::DatabaseConfig m_savedConfig;
};
