/*
 * Holds captions and a parallel list of tick flags; a view ticks rows through setData, and the
 * caller reads each row with isChecked or sets them all.
 */
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QStringList>

namespace models {

// Lines of text to tick, none ticked at first.
class CheckListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    explicit CheckListModel(QStringList captions, QObject* parent = nullptr);

    // A row outside the list reads as unticked.
    bool isChecked(int row) const { return m_checked.value(row); }
    void setAllChecked(bool checked);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  private:
    QStringList m_captions;
    QList<bool> m_checked;
};

} // namespace models
