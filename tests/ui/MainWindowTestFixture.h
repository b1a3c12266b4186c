/*
 * Shared fixture for the main-window tests. Each test gets reset globals and settings, a copy of
 * the shipped database in a temporary folder, a main data module over it, and scripted dialogs.
 * The test opens the window itself with openWindow. The helpers insert dossiers, contracts and
 * categories through SQL or the contracts layer and read stored values back, so tests can check
 * what reached the database apart from what the window shows. find, enabled and trigger look
 * controls up by object name in the open window, so they need openWindow first. TearDown releases
 * in the reverse of setup order: window, dialogs hook, data module, then connection.
 */
#pragma once

// The main window over a copy of the shipped database in a temporary data folder, with scripted answers to
// its questions and scripted modal dialogs.

#include "ScriptedModals.h"
#include "app/DatabaseConfig.h"
#include "base/Globals.h"
#include "base/Settings.h"
#include "base/UserDialogs.h"
#include "contracts/ContractRules.h"
#include "contracts/Dossiers.h"
#include "db/TDataModule1.h"
#include "db/engine/SqliteConnection.h"
#include "support/TestSupport.h"
#include "ui/TMainForm.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <memory>

#include <gtest/gtest.h>

namespace mainwindow {

// Types text into a control key by key, accented letters included (QTest::keyClicks takes ASCII only).
inline void typeText(QWidget* control, const QString& text) {
    // Each character is sent as its own key click carrying that text with Key_unknown, so the
    // widget inserts the character from the event's text.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

class MainWindowFixture : public ::testing::Test {
  protected:
    // Globals and settings are reset for each test, so nothing a previous test set leaks in. The
    // database file is named by the config loaded from the temporary folder and is filled from the
    // shipped copy before it is opened.
    void SetUp() override {
        base::globals().programDir = base::globals().installDir = testsupport::programDir();
        base::globals().dataDir = m_temp.path();
        base::globals().currentDossierId = -1;
        base::settings() = base::Settings();
        app::LoadDatabaseSettings(m_temp.path());
        const QString database = app::databaseConfig().databaseFile();
        testsupport::copyShippedDatabase(database);
        m_connection.open(database);
        m_module = contracts::CreateMainDataModule(m_connection, app::databaseConfig().databaseDir);
        // From here on, messages and questions go to m_dialogs, where tests queue answers and read
        // what was shown.
        base::setDialogs(&m_dialogs);
    }
    void TearDown() override {
        // The window goes first, while the module and connection it uses still exist.
        m_window.reset();
        base::setDialogs(nullptr);
        m_module.reset();
        m_connection.close();
    }

    // Returns the new dossier's id from the contracts layer. The password defaults to empty.
    int addDossier(const QString& name, const QString& password = QString()) {
        return contracts::AddDossier(*m_module, name, password);
    }
    // Bound values mean quotes in titles need no escaping. Length, Alarm, AnnualCost and
    // TacitRenewal get fixed values. The new row's id comes from lastInsertId right after the
    // insert.
    qint64 addContract(int dossier, const QString& title, const QString& number = QString(),
                       const QString& state = QStringLiteral("PROJET"), const QString& category = QString()) {
        db::SqliteStatement insert = m_connection.prepareNative(QStringLiteral(
            "INSERT INTO CONTRACT (Id_File, Title, NoContract, State, Category, Length, Alarm, "
            "AnnualCost, TacitRenewal) VALUES (?, ?, ?, ?, ?, 12, 0, 100, 1)"));
        insert.bindInt(1, dossier);
        insert.bind(2, title);
        insert.bind(3, number);
        insert.bind(4, state);
        insert.bind(5, category);
        insert.run();
        return m_connection.lastInsertId();
    }
    // The title is pasted into the SQL text, so its single quotes are doubled first: L'Atelier
    // becomes L''Atelier.
    void addCategory(int dossier, const QString& title, int level, int position) {
        m_connection.execute(
            QStringLiteral(
                "INSERT INTO TREE (Id_File, NodeTitle, NodeLevel, NodePos) VALUES (%1, '%2', %3, %4)")
                .arg(dossier)
                .arg(QString(title).replace(QLatin1Char('\''), QStringLiteral("''")))
                .arg(level)
                .arg(position));
    }
    // The column name is pasted into the SQL as given. Returns a null QVariant when no contract
    // has that id.
    QVariant stored(const QString& column, qint64 contractId) {
        db::SqliteStatement row = m_connection.prepareNative(
            QStringLiteral("SELECT %1 FROM CONTRACT WHERE Id=%2").arg(column).arg(contractId));
        return row.step() ? row.value(0) : QVariant();
    }
    // Returns the first column of the first row, or -1 when the statement yields no row.
    int count(const QString& statement) {
        db::SqliteStatement row = m_connection.prepareNative(statement);
        return row.step() ? static_cast<int>(row.intValue(0)) : -1;
    }

    // Replaces any window opened earlier in the test. The window must be active before tests click
    // or type into it.
    ui::TMainForm& openWindow() {
        m_window = std::make_unique<ui::TMainForm>(ui::TMainForm::Options{false});
        m_window->show();
        m_window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        return *m_window;
    }
    // A missing control is reported with its name as a non-fatal failure, and null is returned.
    template <class T = QWidget> T* find(const char* name) const {
        T* found = m_window->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Actions are looked up first because menu items are QActions, not widgets. Otherwise it falls
    // back to a widget of that name, and a missing one counts as disabled.
    bool enabled(const char* name) const {
        if (auto* action = m_window->findChild<QAction*>(QLatin1String(name)))
            return action->isEnabled();
        const QWidget* widget = find(name);
        return widget && widget->isEnabled();
    }
    // The ASSERT here returns only from trigger, not from the calling test, which goes on after a
    // failure.
    void trigger(const char* name) {
        auto* action = find<QAction>(name);
        ASSERT_TRUE(action && action->isEnabled()) << name;
        action->trigger();
    }
    // The data module's Contract dataset, the record the window edits.
    db::Dataset& contract() { return m_module->Contract; }

    // Holds the database and settings files for one test.
    testsupport::TempFolder m_temp;
    db::SqliteConnection m_connection;
    std::unique_ptr<db::TDataModule1> m_module;
    base::ScriptedDialogs m_dialogs;
    ScriptedModals m_modals;
    // Declared last, so it is destroyed before the module and connection even if TearDown does not
    // run.
    std::unique_ptr<ui::TMainForm> m_window;
};

} // namespace mainwindow
