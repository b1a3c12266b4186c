#pragma once

#include <QString>

namespace exchange {

// The text of a file to import: UTF-8 (with or without its byte-order mark) and UTF-16 with its mark are
// recognised, anything else is read as Windows-1252. A file holding NUL bytes without a UTF-16 mark is no
// text: AppError (French, naming the file), as for a file that cannot be read.
QString ReadImportFileText(const QString& path);

} // namespace exchange
