#pragma once

#include "maintenance/ScriptLine.h"

#include <QString>

namespace db {
class SqliteConnection;
}

namespace maintenance {

class UpdateLog;

// One image directive of a script (ExtractImageToJpeg[Copy], ExtractJpegImage, ResizeBitmapInDataBase
// and its white-box variant, ConvertBitmapToJpegInDataBase) run over every row of its table. Files go
// to imagesDir. Logs its title, one line per picture and its closing line. Returns false when a picture
// failed (the action stops there; what was done before stays). Throws AppError when the line lacks its
// arguments or the table cannot be read.
bool RunImageAction(db::SqliteConnection& connection, const ScriptLine& line, const QString& imagesDir,
                    UpdateLog& log);

} // namespace maintenance
