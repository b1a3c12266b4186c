/*
 * Builds the main window's search menu and side button and runs their commands. Each command runs
 * inside m_form.RunRecordCommand and calls PostPendingEdit before it opens a dialog or a result.
 * The keyword commands share three things: the result table m_keywordResult, the last confirmed
 * keywords m_keptKeywords, and at most one open result window, tracked by m_keywordWindow.
 */
#include "ui/SearchMenu.h"

#include "app/Startup.h"
#include "base/Globals.h"
#include "models/KeywordResultModel.h"
#include "search/FastSearchCriteria.h"
#include "search/TSearchCriteria.h"
#include "ui/Icons.h"
#include "ui/MainMenus.h"
#include "ui/ModalDialogs.h"
#include "ui/TFastSearchEngine.h"
#include "ui/TKeyWordResult.h"
#include "ui/TMainForm.h"
#include "ui/TQueryMainForm.h"
#include "ui/TSearchEngine.h"
#include "ui/TSearchKeyWordEngine.h"
#include "ui/TSearchResult.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace ui {

SearchMenu::SearchMenu(TMainForm& form, MainMenus& menus)
    : QObject(&form), m_form(form), m_keywordResult(new models::KeywordResultModel(this)) {
    // build must run first, because the connects below read the actions and the button it creates.
    build(menus);
    connect(Popup_Search_FastSearch, &QAction::triggered, this, &SearchMenu::FastSearch);
    connect(Popup_Search_FastSearch_Result, &QAction::triggered, this, &SearchMenu::FastSearchResult);
    connect(Popup_Search_Research, &QAction::triggered, this, &SearchMenu::Research);
    connect(Popup_Search_Research_Result, &QAction::triggered, this, &SearchMenu::ResearchResult);
    connect(Popup_Search_Keyword, &QAction::triggered, this, &SearchMenu::Keyword);
    connect(Popup_Search_Keyword_Result, &QAction::triggered, this, &SearchMenu::KeywordResult);
    connect(Popup_Search_Queries, &QAction::triggered, this, &SearchMenu::Queries);
    connect(Btn_Search, &QToolButton::clicked, this, [this] {
        m_form.RunRecordCommand([this] {
            PostPendingEdit();
            // The menu opens beside the button, at its top-right corner.
            Popup_Search->popup(Btn_Search->mapToGlobal(QPoint(Btn_Search->width(), 0)));
        });
    });
}

TKeyWordResult* SearchMenu::keywordWindow() const {
    return m_keywordWindow;
}

void SearchMenu::build(MainMenus& menus) {
    // "&Recherche" stands before "&Liste" in the menu bar, "Chercher" first on the side bar.
    Popup_Search = new QMenu(QStringLiteral("&Recherche"), &m_form);
    Popup_Search->setObjectName(QStringLiteral("Popup_Search"));
    // Inserting before Popup_List's action needs MainMenus to have built that menu already.
    m_form.menuBar()->insertMenu(menus.Popup_List->menuAction(), Popup_Search);
    Popup_Search_FastSearch =
        AddMenuItem(Popup_Search, "Popup_Search_FastSearch", QStringLiteral("&Recherche rapide"));
    Popup_Search_FastSearch_Result = AddMenuItem(Popup_Search, "Popup_Search_FastSearch_Result",
                                                 QStringLiteral("Résultat de la recherche"));
    Popup_Search->addSeparator();
    Popup_Search_Research =
        AddMenuItem(Popup_Search, "Popup_Search_Research", QStringLiteral("&Recherche multi-critères"));
    Popup_Search_Research_Result =
        AddMenuItem(Popup_Search, "Popup_Search_Research_Result", QStringLiteral("Résultat de la recherche"));
    Popup_Search->addSeparator();
    Popup_Search_Keyword = AddMenuItem(Popup_Search, "Popup_Search_Keyword", QStringLiteral("&Mots-clés"));
    Popup_Search_Keyword_Result =
        AddMenuItem(Popup_Search, "Popup_Search_Keyword_Result", QStringLiteral("Résultat de la recherche"));
    Popup_Search->addSeparator();
    Popup_Search_Queries = AddMenuItem(Popup_Search, "Popup_Search_Queries", QStringLiteral("Re&quêteur"));

    Btn_Search = menus.addSideButton("Btn_Search", QStringLiteral("Chercher"),
                                     QStringLiteral("Rechercher des contrats"), TreeImage(18), nullptr);
}

void SearchMenu::FastSearch() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        bool confirmed = false;
        {
            // The inner scope destroys the dialog, so it is gone before the result appears.
            TFastSearchEngine screen(&m_form);
            confirmed = ExecModal(screen) == QDialog::Accepted;
        }
        if (confirmed)
            ShowSearchResult(&m_form, search::BuildFastSearchWhere());
    });
}

void SearchMenu::FastSearchResult() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        // Rebuilds the condition with BuildFastSearchWhere and shows its result without any
        // dialog.
        ShowSearchResult(&m_form, search::BuildFastSearchWhere());
    });
}

void SearchMenu::Research() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        EditSelection(&m_form, true);
    });
}

void SearchMenu::ResearchResult() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        ShowSearchResult(&m_form, search::BuildSearchWhere());
    });
}

void SearchMenu::Queries() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        // The viewer runs modal on the main connection and the open dossier; nothing is read back
        // from it.
        TQueryMainForm viewer(app::mainConnection(), base::globals().currentDossierId, &m_form);
        ExecModal(viewer);
    });
}

void SearchMenu::Keyword() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        bool confirmed = false;
        QString keywords;
        {
            // The screen works on the shared result table. Its keyword text is read inside the
            // scope, while the screen still exists.
            TSearchKeyWordEngine screen(*m_keywordResult, &m_form);
            confirmed = ExecModal(screen) == QDialog::Accepted;
            keywords = screen.Ed_Keyword->text();
        }
        // A cancelled search empties the shared table and keeps the previous keywords.
        if (!confirmed) {
            m_keywordResult->clear();
            return;
        }
        m_keptKeywords = keywords;
        ShowKeywordResult();
    });
}

void SearchMenu::KeywordResult() {
    m_form.RunRecordCommand([this] {
        PostPendingEdit();
        // With no window open, the table is filled again from the kept keywords. An open window
        // keeps the table it already shows.
        if (!m_keywordWindow)
            ScanKeywords(&m_form, m_keptKeywords, *m_keywordResult);
        ShowKeywordResult();
    });
}

void SearchMenu::ShowKeywordResult() {
    // The window is not modal. Its closed signal clears the pointer, and because it is a QPointer
    // it also becomes null if the window is destroyed, so the next call opens a new window.
    if (!m_keywordWindow) {
        m_keywordWindow = new TKeyWordResult(m_form, *m_keywordResult);
        connect(m_keywordWindow, &TKeyWordResult::closed, this, [this] { m_keywordWindow = nullptr; });
        m_keywordWindow->show();
    }
    // Each call raises and activates the window, whether it is new or already open.
    m_keywordWindow->raise();
    m_keywordWindow->activateWindow();
}

} // namespace ui
