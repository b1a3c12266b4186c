#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace db {
class Dataset;
}

namespace models {
class SearchResultModel;
}

namespace ui {

// The contracts a search found, in the order of the sort file; OK makes the chosen one the main window's
// current contract.
class TSearchResult : public QDialog {
    Q_OBJECT
  public:
    // query: the search query, its WHERE line set; the window sorts and opens it.
    explicit TSearchResult(db::Dataset& query, QWidget* parent = nullptr);

    // The contract on the selected row; -1 when none.
    qint64 chosenId() const;

    QLabel* Title = nullptr;
    QTableView* Grid_Result = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QPushButton* CloseBtn = nullptr;
    QPushButton* Btn_Sort = nullptr;

  private:
    void reload(bool keepOrder);
    void sort();

    db::Dataset& m_query;
    models::SearchResultModel* m_model = nullptr;
};

// Shows the contracts of the open dossier that a WHERE clause selects. On OK the chosen contract becomes
// current ("L'enregistrement a été supprimé." when it is gone); then the contract list follows the sort
// file, which the result window may have changed.
void ShowSearchResult(QWidget* parent, const QString& whereClause);

} // namespace ui
