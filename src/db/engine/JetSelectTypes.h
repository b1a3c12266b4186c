#pragma once

#include "db/engine/JetSchema.h"

#include <QList>

namespace db::jet {

// The types of the columns of a SELECT as far as the statement tells them (Max(Date_Term) is a date), in
// the order of its select list; empty when the list holds a *. Never throws.
QList<ValueType> selectTypes(const QString& jetSql, const Schema* schema);

} // namespace db::jet
