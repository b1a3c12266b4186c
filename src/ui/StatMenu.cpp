/*
 * Adds the statistics entry to the main window's menu bar and side bar; both open the statistics
 * viewer.
 */
#include "ui/StatMenu.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "ui/Icons.h"
#include "ui/MainMenus.h"
#include "ui/TMainForm.h"
#include "ui/TStatMainForm.h"

#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace ui {

StatMenu::StatMenu(TMainForm& form, MainMenus& menus) : QObject(&form), m_form(form) {
    // "&Statistiques" is a command of the menu bar itself, after "&Liste".
    QMenuBar* bar = form.menuBar();
    const QList<QAction*> items = bar->actions();
    const qsizetype list = items.indexOf(menus.Popup_List->menuAction());
    Menu_Stat = new QAction(QStringLiteral("&Statistiques"), &form);
    Menu_Stat->setObjectName(QStringLiteral("Menu_Stat"));
    // The action is inserted before the item that follows Popup_List's action. If that action is
    // missing or last, the null argument appends the action at the end.
    bar->insertAction(list >= 0 && list + 1 < items.size() ? items[list + 1] : nullptr, Menu_Stat);

    Btn_Stat = menus.addSideButton("Btn_Stat", QStringLiteral("Stat."), QStringLiteral("Statistiques"),
                                   TreeImage(2), menus.Btn_List);

    connect(Menu_Stat, &QAction::triggered, this, &StatMenu::ShowStatistics);
    connect(Btn_Stat, &QToolButton::clicked, this, &StatMenu::ShowStatistics);
}

void StatMenu::ShowStatistics() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        // With no open dossier (an id of zero or less) the command does nothing.
        if (base::globals().currentDossierId <= 0)
            return;
        TStatMainForm::showViewer(app::mainConnection(), base::globals().currentDossierId, &m_form);
    });
}

} // namespace ui
