/*
 * Adds an Html menu before the Tools menu and an Html button on the side bar, and publishes HTML
 * pages of contracts and parties. Each command goes through RunRecordCommand and calls
 * PostPendingEdit, then hands a writer to publish. publish disables the window, shows a wait
 * cursor and builds an HtmlJob whose progress callback feeds HtmlProgressBox. When that scope
 * closes, ShowHtmlPages displays the result. build must run before the constructor's connects,
 * because they read the action pointers it sets.
 */
#include "ui/HtmlMenu.h"

#include "app/DatabaseConfig.h"
#include "base/Globals.h"
#include "db/TDataModule1.h"
#include "publish/HtmlContractList.h"
#include "publish/HtmlContractSheet.h"
#include "publish/HtmlJob.h"
#include "publish/HtmlPartyLists.h"
#include "search/TSearchCriteria.h"
#include "ui/Icons.h"
#include "ui/MainMenus.h"
#include "ui/THtmlView.h"
#include "ui/TMainForm.h"
#include "ui/TSearchEngine.h"
#include "ui/TWaitBox.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QToolButton>

namespace ui {

namespace {

// The window disabled for the time of the work, and enabled again however the work ends.
class DisabledWindow {
  public:
    // Because the destructor re-enables the window, an exception thrown during the work still
    // leaves the window usable. Copying is deleted so the window cannot be re-enabled twice.
    explicit DisabledWindow(QWidget& window) : m_window(window) { m_window.setEnabled(false); }
    ~DisabledWindow() { m_window.setEnabled(true); }
    DisabledWindow(const DisabledWindow&) = delete;
    DisabledWindow& operator=(const DisabledWindow&) = delete;

  private:
    QWidget& m_window;
};

// The progress box appears once the work has lasted half a second, and moves by visible steps only, so
// that a short list is not slowed down by its own progress; the window keeps painting meanwhile.
class HtmlProgressBox {
  public:
    void step(const QString& task, int position, int maximum) {
        // The clock starts at the first step, not when the box is built.
        if (!m_clock.isValid())
            m_clock.start();
        // Steps in the first 500 ms are dropped without showing anything.
        if (!m_box && m_clock.elapsed() < 500)
            return;
        // Example: with maximum 1000, positions 180 to 189 all give 18, so only the first of them
        // redraws. A maximum of 0 counts as 100.
        const int percent = maximum > 0 ? position * 100 / maximum : 100;
        if (!m_box) {
            m_box = std::make_unique<TWaitBox>();
            // The first step after 500 ms creates the box and shows it at once. m_percent starts
            // at -1, so it never matches here.
            m_box->start(task, QString(), maximum);
        } else if (percent == m_percent) {
            return;
        }
        m_percent = percent;
        m_box->step(QStringLiteral("%1 / %2").arg(position).arg(maximum), position);
        // User input is excluded, so the window repaints but keys and clicks wait until the work
        // ends.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

  private:
    QElapsedTimer m_clock;
    std::unique_ptr<TWaitBox> m_box;
    int m_percent = -1;
};

} // namespace

HtmlMenu::HtmlMenu(TMainForm& form, MainMenus& menus) : QObject(&form), m_form(form) {
    build(menus);
    connect(Popup_Html_Fich, &QAction::triggered, this, &HtmlMenu::Sheet);
    connect(Popup_Html_List_Full, &QAction::triggered, this, &HtmlMenu::FullList);
    connect(Popup_Html_List_Partial, &QAction::triggered, this, &HtmlMenu::PartialList);
    connect(Popup_Html_People, &QAction::triggered, this, &HtmlMenu::People);
    connect(Popup_Html_Company, &QAction::triggered, this, &HtmlMenu::Companies);
    // The menu pops up 50 px right of the button's top-left corner, after pending edits are
    // posted.
    connect(Btn_Html, &QToolButton::clicked, this, [this] {
        m_form.RunRecordCommand([this] {
            PostPendingEdit();
            Popup_Html->popup(Btn_Html->mapToGlobal(QPoint(50, 0)));
        });
    });
}

void HtmlMenu::build(MainMenus& menus) {
    // "  &Html  " stands before "&Outils" in the menu bar, "Html" after "Liste" on the side bar.
    Popup_Html = new QMenu(QStringLiteral("  &Html  "), &m_form);
    Popup_Html->setObjectName(QStringLiteral("Popup_Html"));
    m_form.menuBar()->insertMenu(menus.Popup_Tools->menuAction(), Popup_Html);
    Popup_Html_Fich = AddMenuItem(Popup_Html, "Popup_Html_Fich", QStringLiteral("&Fiche"));
    Popup_Html_List = Popup_Html->addMenu(QStringLiteral("&Liste"));
    Popup_Html_List->setObjectName(QStringLiteral("Popup_Html_List"));
    Popup_Html_List_Full = AddMenuItem(Popup_Html_List, "Popup_Html_List_Full", QStringLiteral("&Complète"));
    Popup_Html_List_Partial =
        AddMenuItem(Popup_Html_List, "Popup_Html_List_Partial", QStringLiteral("Critères de &sélection"));
    Popup_Html->addSeparator();
    Popup_Html_People = AddMenuItem(Popup_Html, "Popup_Html_People", QStringLiteral("Personnes &physiques"));
    Popup_Html_Company = AddMenuItem(Popup_Html, "Popup_Html_Company", QStringLiteral("Personnes &morales"));

    // After "Imprimer" when the side bar has it, else after "Liste".
    const QWidget* report = menus.sideBar()->findChild<QToolButton*>(QStringLiteral("Btn_Report"));
    // The button is anchored after Btn_Report when the side bar has one, otherwise after Btn_List.
    Btn_Html = menus.addSideButton("Btn_Html", QStringLiteral("Html"), QStringLiteral("Pages html"),
                                   ButtonIcon(QStringLiteral("list")), report ? report : menus.Btn_List);
}

void HtmlMenu::publish(const QString& caption, const std::function<void(publish::HtmlJob&)>& write) {
    {
        // The inner block ends before ShowHtmlPages, so the window is enabled again, the cursor
        // restored and the progress box closed before the pages appear.
        DisabledWindow disabled(m_form);
        WaitCursor cursor;
        HtmlProgressBox progress;
        publish::HtmlJob job(db::openDataModule1().connection(), base::globals().dataDir,
                             app::databaseConfig().databaseDir);
        job.progress = [&progress](const QString& task, int position, int maximum) {
            progress.step(task, position, maximum);
        };
        // If write throws, the guards unwind and ShowHtmlPages is skipped.
        write(job);
    }
    ShowHtmlPages(&m_form, caption);
}

void HtmlMenu::Sheet() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        db::TDataModule1* module = db::dataModule1();
        // With no module or no contract row, the command does nothing and shows no message.
        if (!module || db::IsDatasetEmpty(module->Contract))
            return;
        // The id is read now and captured by value, so the writer does not depend on the dataset's
        // later position.
        const qint64 id = module->Contract.integer(QStringLiteral("Id"));
        publish(QStringLiteral(" Fiche d'un Contrat"),
                [id](publish::HtmlJob& job) { publish::WriteContractSheet(job, id); });
    });
}

void HtmlMenu::FullList() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        // The filter uses the dossier that is current at the moment of the click.
        const QString where = publish::FullListWhere(base::globals().currentDossierId);
        publish(QStringLiteral(" Liste"),
                [where](publish::HtmlJob& job) { publish::WriteContractList(job, where); });
    });
}

void HtmlMenu::PartialList() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        // A cancelled selection dialog publishes nothing. The filter is built afterwards, from the
        // criteria just edited.
        if (!EditSelection(&m_form, false))
            return;
        const QString where = search::BuildSearchWhere();
        publish(QStringLiteral(" Liste"),
                [where](publish::HtmlJob& job) { publish::WriteContractList(job, where); });
    });
}

void HtmlMenu::People() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        publish(QStringLiteral(" Liste des personnes physiques"),
                [](publish::HtmlJob& job) { publish::WritePeopleList(job); });
    });
}

void HtmlMenu::Companies() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        publish(QStringLiteral(" Liste des personnes morales"),
                [](publish::HtmlJob& job) { publish::WriteCompanyList(job); });
    });
}

} // namespace ui
