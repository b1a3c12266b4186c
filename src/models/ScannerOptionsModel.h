#pragma once

#include "imaging/ScannerOption.h"

#include <QAbstractTableModel>
#include <QList>

namespace imaging {
class ScannerDevice;
}

namespace models {

// The settings of an open scanner, one row each: its title, then its value. A value changed here goes to
// the device at once and every row is read again, since one setting may change the others (a colour mode
// that allows other resolutions). A yes/no setting is a tick box; a setting with a list of allowed values
// offers them through ChoicesRole.
class ScannerOptionsModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum Column { TitleColumn, ValueColumn, ColumnCount };
    // The allowed values of a row's setting, as text (an empty list when any value in range goes).
    static constexpr int ChoicesRole = Qt::UserRole + 1;

    explicit ScannerOptionsModel(imaging::ScannerDevice& device, QObject* parent = nullptr);

    const QList<imaging::ScannerOption>& options() const { return m_options; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  signals:
    // The device refused a value (the text says why, in French); the setting keeps its value.
    void valueRefused(const QString& message);

  private:
    void reload();

    imaging::ScannerDevice& m_device;
    QList<imaging::ScannerOption> m_options;
};

} // namespace models
