#pragma once

#include "contracts/ContractPages.h"

#include <QAbstractListModel>

namespace models {

// The pages of the current contract for the icon list: the title as caption, the thumbnail as icon and
// the row's Id as IdRole. The list is kept here between loads, as the window changes it.
class PageListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int IdRole = Qt::UserRole;

    using QAbstractListModel::QAbstractListModel;

    void setPages(const QList<contracts::PageItem>& pages);
    void addPage(const contracts::PageItem& page);
    // The page of that Id takes the new caption and icon; nothing for an Id not listed.
    void updatePage(const contracts::PageItem& page);
    void removePage(qint64 id);
    // -1 when the row does not exist.
    qint64 pageId(int row) const;
    int rowOfPage(qint64 id) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

  private:
    QList<contracts::PageItem> m_pages;
};

} // namespace models
