#pragma once

#include "search/TSearchCriteria.h"

#include <QAbstractListModel>

namespace models {

// The criteria rows of the search screen as the lines of its list: the screen's own copy of the selection,
// one line per row in use. A line reads link, field, operator and value; the first row's link is stored
// but never shown, its line starts with blanks instead.
class SearchCriteriaListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit SearchCriteriaListModel(QObject* parent = nullptr);

    const search::TSearchCriteria& criteria() const { return m_criteria; }
    // Replaces every row (the screen shown, a file opened).
    void setCriteria(const search::TSearchCriteria& criteria);
    // Stores a row after the last one in use; false when all rows are in use.
    bool appendRow(const QString& field, const QString& data, const QString& op, const QString& link);
    // Removes a row, the later ones moving up. The list is rebuilt, its first line then indented by four
    // blanks instead of six.
    void removeCriterion(int row);
    void clear();

    // The line of a row as the list shows it.
    QString lineOf(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    search::TSearchCriteria m_criteria;
    int m_rows = 0;
    int m_firstIndent = 6;
};

} // namespace models
