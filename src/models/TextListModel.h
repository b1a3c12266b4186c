#pragma once

#include <QAbstractListModel>
#include <QStringList>

namespace models {

// A list of texts that the window replaces whole after each change it makes (the builders' lists of
// fields and filters).
class TextListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using QAbstractListModel::QAbstractListModel;

    void setTexts(const QStringList& texts);
    const QStringList& texts() const { return m_texts; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    QStringList m_texts;
};

} // namespace models
