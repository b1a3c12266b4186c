#pragma once

#include <QString>

namespace exchange {

// What a long export or import tells its window: the task and its size, then each step done. The window
// repaints from these calls, so that it keeps painting while the work runs.
class ExchangeProgress {
  public:
    virtual ~ExchangeProgress() = default;
    virtual void start(const QString& /*task*/, int /*maximum*/) {}
    virtual void step(int /*position*/) {}
    virtual void finish() {}
};

} // namespace exchange
