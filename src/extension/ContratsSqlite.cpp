// The program's text comparison, LIKE and Jet functions for other SQLite tools:
//   sqlite3 -cmd '.load /usr/lib/contrats/contrats_sqlite' CONTRACT.MDB
// With it, a tool reads, sorts and writes the database by the program's rules, its text indexes included.

#include "base/AppError.h"
#include "db/engine/JetFunctions.h"

#include <QByteArray>
#include <cstring>
#include <sqlite3.h>

namespace {
// The engine library that the program's functions call (they are built for the program first).
const auto systemCreateFunction = &sqlite3_create_function_v2;
} // namespace

#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

namespace {

void setError(char** error, const QByteArray& text) {
    if (!error)
        return;
    // The tool frees the message with sqlite3_free.
    *error = static_cast<char*>(sqlite3_malloc(int(text.size()) + 1));
    if (*error)
        std::memcpy(*error, text.constData(), size_t(text.size()) + 1);
}

int registerAll(sqlite3* handle, char** error, const sqlite3_api_routines* api) {
    SQLITE_EXTENSION_INIT2(api);
    // A tool built with an engine of its own would be handed functions of another engine's connections.
    if (api->create_function_v2 != systemCreateFunction) {
        setError(error,
                 QByteArrayLiteral("contrats_sqlite : cet outil n'utilise pas la bibliothèque SQLite du "
                                   "système, la seule que cette extension connaît."));
        return SQLITE_ERROR;
    }
    try {
        db::registerJetExtensions(handle);
        return SQLITE_OK;
    } catch (const base::AppError& failure) {
        setError(error, failure.text().toUtf8());
        return SQLITE_ERROR;
    }
}

} // namespace

// The engine calls the entry point named after the file, or the generic one.
extern "C" __attribute__((visibility("default"))) int
sqlite3_contratssqlite_init(sqlite3* handle, char** error, const sqlite3_api_routines* api) {
    return registerAll(handle, error, api);
}

extern "C" __attribute__((visibility("default"))) int
sqlite3_extension_init(sqlite3* handle, char** error, const sqlite3_api_routines* api) {
    return registerAll(handle, error, api);
}
