// Jet's aggregates that the engine lacks: First and Last (the value of the first or last row the query
// reads, Null included), and the standard deviation and variance of a sample or of a whole population
// (Nulls left out).
#include "base/AppError.h"
#include "db/engine/EngineErrors.h"
#include "db/engine/JetFunctionSupport.h"

#include <cmath>

namespace db::jetfn {

namespace {

struct Kept {
    bool seen = false;
    sqlite3_value* value = nullptr;
};

template <bool Last> void keepStep(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(context, sizeof(Kept)));
    if (!kept || (kept->seen && !Last))
        return;
    sqlite3_value_free(kept->value);
    kept->value = sqlite3_value_dup(argv[0]);
    kept->seen = true;
}

void keepFinal(sqlite3_context* context) {
    auto* kept = static_cast<Kept*>(sqlite3_aggregate_context(context, 0));
    if (!kept || !kept->value) {
        sqlite3_result_null(context);
        return;
    }
    sqlite3_result_value(context, kept->value);
    sqlite3_value_free(kept->value);
    kept->value = nullptr;
}

// Welford's running mean and sum of squared deviations: no loss of precision on large amounts.
struct Spread {
    qint64 count = 0;
    double mean = 0;
    double squares = 0;
    bool failed = false;
};

void spreadStep(sqlite3_context* context, int, sqlite3_value** argv) {
    auto* spread = static_cast<Spread*>(sqlite3_aggregate_context(context, sizeof(Spread)));
    if (!spread || spread->failed || isNull(argv[0]))
        return;
    double amount = 0;
    if (!readNumber(context, argv[0], amount)) {
        spread->failed = true;
        return;
    }
    ++spread->count;
    const double delta = amount - spread->mean;
    spread->mean += delta / static_cast<double>(spread->count);
    spread->squares += delta * (amount - spread->mean);
}

template <bool Population, bool Root> void spreadFinal(sqlite3_context* context) {
    auto* spread = static_cast<Spread*>(sqlite3_aggregate_context(context, 0));
    if (spread && spread->failed)
        return; // the step's error stands
    const qint64 divisor = spread ? (Population ? spread->count : spread->count - 1) : 0;
    if (divisor <= 0) {
        sqlite3_result_null(context);
        return;
    }
    const double variance = spread->squares / static_cast<double>(divisor);
    sqlite3_result_double(context, Root ? std::sqrt(variance) : variance);
}

void aggregate(sqlite3* handle, const char* name, void (*step)(sqlite3_context*, int, sqlite3_value**),
               void (*final)(sqlite3_context*)) {
    const int rc =
        sqlite3_create_function_v2(handle, name, 1, SQLITE_UTF8, nullptr, nullptr, step, final, nullptr);
    if (rc != SQLITE_OK)
        throw base::AppError(engineErrorText(handle, rc));
}

} // namespace

void registerAggregates(sqlite3* handle) {
    aggregate(handle, "jet_first", keepStep<false>, keepFinal);
    aggregate(handle, "jet_last", keepStep<true>, keepFinal);
    aggregate(handle, "jet_stdev", spreadStep, spreadFinal<false, true>);
    aggregate(handle, "jet_stdevp", spreadStep, spreadFinal<true, true>);
    aggregate(handle, "jet_var", spreadStep, spreadFinal<false, false>);
    aggregate(handle, "jet_varp", spreadStep, spreadFinal<true, false>);
}

} // namespace db::jetfn
