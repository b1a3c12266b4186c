#include "ui/StatMenu.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "db/TDataModule1.h"
#include "ui/Icons.h"
#include "ui/MainMenus.h"
#include "ui/TMainForm.h"
#include "ui/TStatMainForm.h"

#include <QBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace ui {

namespace {

// The statistics read the database: the contract being edited is posted first.
void postPendingEdit() {
    if (db::TDataModule1* module = db::dataModule1())
        db::PostIfEditing(module->Contract);
}

} // namespace

StatMenu::StatMenu(TMainForm& form, MainMenus& menus) : QObject(&form), m_form(form) {
    // "&Statistiques" is a command of the menu bar itself, after "&Liste".
    QMenuBar* bar = form.menuBar();
    const QList<QAction*> items = bar->actions();
    const qsizetype list = items.indexOf(menus.Popup_List->menuAction());
    Menu_Stat = new QAction(QStringLiteral("&Statistiques"), &form);
    Menu_Stat->setObjectName(QStringLiteral("Menu_Stat"));
    bar->insertAction(list >= 0 && list + 1 < items.size() ? items[list + 1] : nullptr, Menu_Stat);

    Btn_Stat = new QToolButton(menus.sideBar());
    Btn_Stat->setObjectName(QStringLiteral("Btn_Stat"));
    Btn_Stat->setText(QStringLiteral("Stat."));
    Btn_Stat->setToolTip(QStringLiteral("Statistiques"));
    Btn_Stat->setIcon(TreeImage(2));
    Btn_Stat->setIconSize(menus.Btn_List->iconSize());
    Btn_Stat->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    Btn_Stat->setAutoRaise(true);
    Btn_Stat->setFixedWidth(menus.Btn_List->width());
    if (auto* layout = qobject_cast<QBoxLayout*>(menus.sideBar()->layout()))
        layout->insertWidget(layout->indexOf(menus.Btn_List) + 1, Btn_Stat);

    connect(Menu_Stat, &QAction::triggered, this, &StatMenu::ShowStatistics);
    connect(Btn_Stat, &QToolButton::clicked, this, &StatMenu::ShowStatistics);
}

void StatMenu::ShowStatistics() {
    m_form.RunRecordCommand([this] {
        postPendingEdit();
        if (base::globals().currentDossierId <= 0)
            return;
        TStatMainForm::showViewer(app::mainConnection(), base::globals().currentDossierId, &m_form);
    });
}

} // namespace ui
