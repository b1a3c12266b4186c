#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace models {

// The formatted preview of a file to import: row r starts with a narrow cell " " + r on at least four
// digits (the header line is row 0000, drawn in the header colour), then the fields of line r.
class ImportPreviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ImportPreviewModel(QObject* parent = nullptr);

    // The fields of every line, the header first.
    void setRows(QList<QStringList> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    QList<QStringList> m_rows;
    int m_columns = 1;
};

} // namespace models
