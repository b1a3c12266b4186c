#pragma once

namespace db {
class TDataModule1;
}

namespace maintenance {

// Closes every dataset of the data module, so that the connection holds nothing open when a restore or a
// compaction replaces its file.
void ReleaseDatasets(db::TDataModule1& module);

} // namespace maintenance
