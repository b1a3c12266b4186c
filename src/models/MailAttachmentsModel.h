#pragma once

#include <QAbstractListModel>
#include <QImage>
#include <QList>

namespace models {

// The attachments of a message being written: the file's name as display text, "type - size" as
// DetailRole and its icon. The window gives the pieces; nothing here reads a file.
class MailAttachmentsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int DetailRole = Qt::UserRole + 1;

    struct Row {
        QString name;
        QString detail;
        QImage icon;
    };

    using QAbstractListModel::QAbstractListModel;

    void addRow(const Row& row);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    QList<Row> m_rows;
};

} // namespace models
