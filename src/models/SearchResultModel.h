#pragma once

#include "models/DatasetTableModel.h"

namespace models {

// The contracts a search found (the search query's rows) as the result grid shows them: state, title,
// numbers, the three dates dd/mm/yyyy, length, alarm, cost, support, tacit renewal as "Oui" or "Non",
// category and location. The keys, the code, the texts and the custom fields are not shown.
class SearchResultModel : public DatasetTableModel {
    Q_OBJECT
  public:
    explicit SearchResultModel(QObject* parent = nullptr);
};

} // namespace models
