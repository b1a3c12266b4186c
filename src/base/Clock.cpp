/*
 * Serves the current local date and time, or a moment fixed by setFixed until clearFixed empties
 * it again.
 */
#include "base/Clock.h"

namespace base::clock {

namespace {
QDateTime fixedMoment;
}

QDateTime now() {
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}
QDate today() {
    return now().date();
}
void setFixed(const QDateTime& moment) {
    fixedMoment = moment;
}
void clearFixed() {
    fixedMoment = QDateTime();
}

} // namespace base::clock
