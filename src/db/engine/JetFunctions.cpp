/*
 * Registers the Jet extensions on one connection: one French comparison function under three
 * collation names, the Unicode LIKE, and each group of Jet functions through the jetfn register
 * calls. The first refusal by the engine throws base::AppError and skips the registrations after
 * it.
 */
#include "db/engine/JetFunctions.h"

#include "base/AppError.h"
#include "db/engine/EngineErrors.h"
#include "db/engine/FrenchText.h"
#include "db/engine/JetFunctionSupport.h"
#include "db/engine/LikeFunction.h"

namespace db {

namespace {

// Passes the byte lengths straight to french::compare; the user-data pointer is not used.
int frenchCollation(void*, int aBytes, const void* a, int bBytes, const void* b) {
    return french::compare(static_cast<const char*>(a), aBytes, static_cast<const char*>(b), bBytes);
}

void collation(sqlite3* handle, const char* name) {
    const int rc = sqlite3_create_collation_v2(handle, name, SQLITE_UTF8, nullptr, frenchCollation, nullptr);
    if (rc != SQLITE_OK)
        throw base::AppError(engineErrorText(handle, rc));
}

} // namespace

void registerJetExtensions(sqlite3* handle) {
    collation(handle, "NOCASE");
    collation(handle, "FRENCH");
    collation(handle, french::CollationName);
    registerLike(handle);
    jetfn::registerDateFunctions(handle);
    jetfn::registerTextFunctions(handle);
    jetfn::registerArithmetic(handle);
    jetfn::registerStorage(handle);
    jetfn::registerNumberFunctions(handle);
    jetfn::registerCharacterFunctions(handle);
    jetfn::registerAggregates(handle);
}

} // namespace db
