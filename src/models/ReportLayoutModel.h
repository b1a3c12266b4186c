#pragma once

#include "publish/ReportTemplate.h"

#include <QAbstractListModel>
#include <vector>

namespace models {

// A report template as the designer lists it: each band, then its objects indented under it. The
// template is the caller's; after changing it, the caller calls refresh().
class ReportLayoutModel : public QAbstractListModel {
    Q_OBJECT
  public:
    struct Entry {
        int band = -1;
        int object = -1; // -1 for the band's own row
    };

    explicit ReportLayoutModel(publish::ReportTemplate& layout, QObject* parent = nullptr);

    Entry entry(int row) const;
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static QString BandCaption(publish::ReportBand::Type type);

  private:
    publish::ReportTemplate& m_layout;
    std::vector<Entry> m_entries;
};

} // namespace models
