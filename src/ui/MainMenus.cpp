/*
 * Builds the main window's menu bar and its side bar once, in the constructor. Every menu and
 * action is kept in a public field named as its objectName, for other classes to connect to. The
 * side bar holds, from the top, the calendar, the list button and a stretch that takes the spare
 * height. addSideButton slips further buttons in relative to an existing widget, and popupList
 * opens the list menu beside its button.
 */
#include "ui/MainMenus.h"

#include "db/TDataModule1.h"
#include "ui/Icons.h"
#include "ui/SideCalendar.h"
#include "ui/TitleColours.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// A menu of the bar or a sub-menu.
template <class Parent> QMenu* menu(Parent* parent, const char* name, const QString& caption) {
    // QMenuBar and QMenu both offer addMenu, hence the template; the new menu is a child of
    // parent.
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

} // namespace

QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption) {
    // The action is a child of menu, so it lives as long as the menu does.
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

void PostPendingEdit() {
    // Does nothing while the data module is absent; otherwise it hands Contract to
    // db::PostIfEditing.
    if (db::TDataModule1* module = db::dataModule1())
        db::PostIfEditing(module->Contract);
}

// The window is this object's QObject parent. QMainWindow::menuBar creates the bar on its first
// call.
MainMenus::MainMenus(QMainWindow& window) : QObject(&window) {
    QMenuBar* bar = window.menuBar();
    Popup_File = menu(bar, "Popup_File", QStringLiteral("&Fichier"));
    Popup_File_Open = AddMenuItem(Popup_File, "Popup_File_Open", QStringLiteral("&Ouvrir un dossier"));
    Popup_File_Close = AddMenuItem(Popup_File, "Popup_File_Close", QStringLiteral("&Fermer ce dossier"));
    Popup_File->addSeparator();
    Popup_File_Add = AddMenuItem(Popup_File, "Popup_File_Add", QStringLiteral("&Créer un dossier"));
    Popup_File_Edit = AddMenuItem(Popup_File, "Popup_File_Edit", QStringLiteral("&Modifier ce dossier"));
    Popup_File_Delete = AddMenuItem(Popup_File, "Popup_File_Delete", QStringLiteral("&Supprimer ce dossier"));
    Popup_File->addSeparator();
    Popup_File_Properties = AddMenuItem(Popup_File, "Popup_File_Properties", QStringLiteral("&Propriétés"));
    Popup_File->addSeparator();
    Popup_File_Exit = AddMenuItem(Popup_File, "Popup_File_Exit", QStringLiteral("&Quitter"));

    Popup_Parameters = menu(bar, "Popup_Parameters", QStringLiteral("&Paramètrage"));
    Popup_Parameters_Category =
        AddMenuItem(Popup_Parameters, "Popup_Parameters_Category", QStringLiteral("&Catégories"));
    Popup_Parameters_Location =
        AddMenuItem(Popup_Parameters, "Popup_Parameters_Location", QStringLiteral("&Localisations"));
    Popup_Parameters->addSeparator();
    Popup_Parameters_People =
        AddMenuItem(Popup_Parameters, "Popup_Parameters_People", QStringLiteral("Personnes physiques"));
    Popup_Parameters_Company =
        AddMenuItem(Popup_Parameters, "Popup_Parameters_Company", QStringLiteral("Personnes morales"));

    // The menu "&Liste" is also the side button's popup.
    Popup_List = menu(bar, "Popup_List", QStringLiteral("&Liste"));
    Popup_List_All = AddMenuItem(Popup_List, "Popup_List_All", QStringLiteral("&Tous les contrats"));
    Popup_List_Alarm = AddMenuItem(Popup_List, "Popup_List_Alarm", QStringLiteral("&Zadovada en alertes"));

    Popup_Tools = menu(bar, "Popup_Tools", QStringLiteral("&Outils"));
    Popup_Tools_Sort = AddMenuItem(Popup_Tools, "Popup_Tools_Sort", QStringLiteral("&Trier la base sur ..."));
    Popup_Tools_Sort->setIcon(ButtonIcon(QStringLiteral("sort")));
    Popup_Tools_Copy = AddMenuItem(Popup_Tools, "Popup_Tools_Copy", QStringLiteral("&Dupliquer"));
    Popup_Tools->addSeparator();
    Popup_Tools_Import =
        AddMenuItem(Popup_Tools, "Popup_Tools_Import", QStringLiteral("&Importation (format texte)"));
    Popup_Tools_Export =
        AddMenuItem(Popup_Tools, "Popup_Tools_Export", QStringLiteral("&Exportation (format texte)"));
    Popup_Tools->addSeparator();
    Popup_Tools_DataBase = menu(Popup_Tools, "Popup_Tools_DataBase", QStringLiteral("&Base de données"));
    Popup_Tools_DataBase_Backup =
        AddMenuItem(Popup_Tools_DataBase, "Popup_Tools_DataBase_Backup", QStringLiteral("&Sauvegarde"));
    Popup_Tools_DataBase_restore =
        AddMenuItem(Popup_Tools_DataBase, "Popup_Tools_DataBase_restore", QStringLiteral("&Restauration"));
    Popup_Tools_DataBase_History =
        AddMenuItem(Popup_Tools_DataBase, "Popup_Tools_DataBase_History", QStringLiteral("&Historique"));
    Popup_Tools_DataBase->addSeparator();
    Popup_Tools_DataBase_Compact = AddMenuItem(Popup_Tools_DataBase, "Popup_Tools_DataBase_Compact",
                                               QStringLiteral("&Compacter/Réparer"));

    Popup_Help = menu(bar, "Popup_Help", QStringLiteral("&?"));
    Popup_Help_Content = AddMenuItem(Popup_Help, "Popup_Help_Content", QStringLiteral("&Aide"));
    // HelpContents is the platform's standard help key sequence, not a fixed key.
    Popup_Help_Content->setShortcut(QKeySequence::HelpContents);
    Popup_Help->addSeparator();
    Popup_Help_About = AddMenuItem(Popup_Help, "Popup_Help_About", QStringLiteral("&A propos"));

    // The side bar is a child of the window but is not put in any layout here; the window places
    // it through sideBar().
    m_sideBar = new QWidget(&window);
    m_sideBar->setObjectName(QStringLiteral("Pan_LeftBar"));
    m_sideBar->setAutoFillBackground(true);
    // The background takes the inactive title colour's end. Button text is white whether the
    // window is active or not, and takes the inactive title colour's start when disabled.
    QPalette palette = m_sideBar->palette();
    palette.setColor(QPalette::Window, TitleColours::inactiveTo);
    palette.setColor(QPalette::Active, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, TitleColours::inactiveFrom);
    m_sideBar->setPalette(palette);
    Btn_List = newSideButton("Btn_List", QStringLiteral("Liste"), QStringLiteral("Listes de contrats"),
                             ButtonIcon(QStringLiteral("list")));
    // Btn_List already has m_sideBar as its parent, so adding it here only places it in the
    // layout, under the calendar.
    m_sideLayout = new QVBoxLayout(m_sideBar);
    m_sideLayout->setContentsMargins(2, 8, 2, 8);
    calendar = new SideCalendar(m_sideBar);
    m_sideLayout->addWidget(calendar);
    m_sideLayout->addWidget(Btn_List);
    m_sideLayout->addStretch(1);
}

QToolButton* MainMenus::newSideButton(const char* name, const QString& text, const QString& toolTip,
                                      const QIcon& icon) {
    // Every side button is a child of the side bar but is not added to the layout; placing it is
    // left to the caller. It has a fixed width of 60, a 32-pixel icon with the text under it, and
    // it stays flat until hovered.
    auto* button = new QToolButton(m_sideBar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(toolTip);
    button->setIcon(icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFixedWidth(60);
    return button;
}

QToolButton* MainMenus::addSideButton(const char* name, const QString& text, const QString& toolTip,
                                      const QIcon& icon, const QWidget* after) {
    QToolButton* button = newSideButton(name, text, toolTip, icon);
    // The button goes just after after's index. With a null after it goes to index 0, above the
    // calendar. An after not in the layout gives indexOf -1, and -1 + 1 also puts the button at 0.
    m_sideLayout->insertWidget(after ? m_sideLayout->indexOf(after) + 1 : 0, button);
    return button;
}

void MainMenus::popupList() {
    // The global point of the button's top-right corner: the menu opens to the right of the
    // button, its top level with the button's top.
    Popup_List->popup(Btn_List->mapToGlobal(QPoint(Btn_List->width(), 0)));
}

} // namespace ui
