#pragma once

#include "models/DatasetTableModel.h"

namespace models {

// The files attached to the current contract, over the dataset of the attached files: the type's icon
// shrunk to 14 x 14 on white, "Nom", "Type" and "Taille".
class AttachedFilesModel : public DatasetTableModel {
    Q_OBJECT
  public:
    static constexpr int IconSide = 14;

    explicit AttachedFilesModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace models
