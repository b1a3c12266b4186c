#pragma once

#include <QString>

namespace contracts {

// libgcab reads a cabinet's data blocks without checking their checksums, so a damaged block of stored
// (uncompressed) data would come out as wrong bytes. This reads the blocks of the archive's first folder
// and checks each checksum that is not 0. Returns why the archive is damaged, or an empty text.
QString FirstFolderDamage(const QString& archive);

} // namespace contracts
