#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QMenu;
class QToolButton;

namespace models {
class KeywordResultModel;
}

namespace ui {

class MainMenus;
class TKeyWordResult;
class TMainForm;

// The main window's search menu "&Recherche", also opened under the side button "Chercher": the fast,
// multi-criteria and keyword searches and their results. It keeps what the main window keeps for them:
// the last confirmed keyword text, the keyword result table and its one result window.
class SearchMenu : public QObject {
    Q_OBJECT
  public:
    SearchMenu(TMainForm& form, MainMenus& menus);

    // The keyword text of the last confirmed keyword search; never cleared.
    const QString& keptKeywords() const { return m_keptKeywords; }
    models::KeywordResultModel& keywordResult() const { return *m_keywordResult; }
    // The keyword result window while it is open.
    TKeyWordResult* keywordWindow() const;

    void FastSearch();
    void FastSearchResult();
    void Research();
    void ResearchResult();
    void Keyword();
    void KeywordResult();
    // The query viewer, on the open dossier.
    void Queries();
    // Brings the keyword result window to the front, opening it when needed, without blocking.
    void ShowKeywordResult();

    QMenu* Popup_Search = nullptr;
    QAction* Popup_Search_FastSearch = nullptr;
    QAction* Popup_Search_FastSearch_Result = nullptr;
    QAction* Popup_Search_Research = nullptr;
    QAction* Popup_Search_Research_Result = nullptr;
    QAction* Popup_Search_Keyword = nullptr;
    QAction* Popup_Search_Keyword_Result = nullptr;
    QAction* Popup_Search_Queries = nullptr;
    QToolButton* Btn_Search = nullptr;

  private:
    void build(MainMenus& menus);

    TMainForm& m_form;
    QString m_keptKeywords;
    models::KeywordResultModel* m_keywordResult = nullptr;
    QPointer<TKeyWordResult> m_keywordWindow;
};

} // namespace ui
