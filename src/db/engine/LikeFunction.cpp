/*
 * Answers the engine's LIKE on a connection. The function returns null when any argument is null
 * and requires the escape to be exactly one character. It compiles the pattern into a LikePattern
 * kept as the statement's auxiliary data for argument 0, so later rows reuse it while the pattern
 * and escape stay the same. registerLike installs the function for both arities.
 */
#include "db/engine/LikeFunction.h"

#include "db/engine/JetFunctionSupport.h"
#include "db/engine/LikePattern.h"

namespace db {

namespace {

void deletePattern(void* pattern) {
    delete static_cast<french::LikePattern*>(pattern);
}

// like(pattern, text[, escape]): the engine calls it for "text LIKE pattern [ESCAPE escape]".
void caseBlindLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
    // A null pattern, text or escape makes the whole answer null.
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(context);
            return;
        }
    }
    char32_t escape = 0;
    if (argc == 3) {
        const QString text = jetfn::text(argv[2]);
        // Counted in code points, so a character beyond the basic plane (a surrogate pair in
        // QString) counts as one.
        if (text.toUcs4().size() != 1) {
            jetfn::resultError(context, QStringLiteral("ESCAPE expression must be a single character"));
            return;
        }
        escape = text.toUcs4().first();
    }
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    // A pattern written in the statement is read once, not for every row.
    auto* compiled = static_cast<french::LikePattern*>(sqlite3_get_auxdata(context, 0));
    // When a bound pattern or escape changes between rows, the new one is compiled, and setting it
    // frees the old one through deletePattern.
    if (!compiled || !compiled->isSame(pattern, patternBytes, escape)) {
        compiled = new french::LikePattern(pattern, patternBytes, escape);
        if (!compiled->isValid()) {
            delete compiled;
            jetfn::resultError(
                context, QStringLiteral("Modèle de recherche incorrect : un crochet « [ » n'est pas fermé "
                                        "dans « %1 ».")
                             .arg(QString::fromUtf8(pattern, patternBytes)));
            return;
        }
        sqlite3_set_auxdata(context, 0, compiled, deletePattern);
        // The engine may have dropped it at once (out of memory): read it back.
        compiled = static_cast<french::LikePattern*>(sqlite3_get_auxdata(context, 0));
        if (!compiled) {
            sqlite3_result_error_nomem(context);
            return;
        }
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    const int textBytes = sqlite3_value_bytes(argv[1]);
    sqlite3_result_int(context, compiled->matches(text, textBytes) ? 1 : 0);
}

} // namespace

void registerLike(sqlite3* handle) {
    // The engine calls the two-argument form for plain LIKE and the three-argument form when
    // ESCAPE is written.
    jetfn::define(handle, "like", 2, caseBlindLike);
    jetfn::define(handle, "like", 3, caseBlindLike);
}

} // namespace db
