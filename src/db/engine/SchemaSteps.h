#pragma once

struct sqlite3;

namespace db {

class SqliteConnection;

// Changes of our own to the form of the database (declared types, stored forms of values), numbered
// from 1. The engine's user_version holds the number of the last one a database has had; databases
// made before the first change are at 0. The spec's version record and its update scripts are another
// matter and stay as they are.
class SchemaSteps {
  public:
    // The number of the last step: a database made from the shipped schema script is there already.
    static int latest();

    // Brings the database of the connection to the latest step, all steps in one transaction, before
    // anything else reads it. A database with no table yet (being created) is left as it is. Throws
    // AppError when a step fails (nothing is then changed) and when the database has been through steps
    // that this program does not know (a later version of it wrote there).
    static void apply(SqliteConnection& connection);

    // The step a database stands at.
    static int current(SqliteConnection& connection);
};

} // namespace db
