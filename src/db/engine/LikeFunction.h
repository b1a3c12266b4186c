#pragma once

struct sqlite3;

namespace db {

// Replaces the engine's like() on a connection by Jet's LIKE without regard to case (french::like), its
// pattern read once per statement. Throws base::AppError when the engine refuses it.
void registerLike(sqlite3* handle);

} // namespace db
