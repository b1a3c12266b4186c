#pragma once

#include <QString>

namespace maintenance {

// What a long maintenance run tells its window: the task, then one step per archived or extracted file.
// The window repaints from these calls, so that it keeps painting while the work runs on its thread.
class Progress {
  public:
    virtual ~Progress() = default;
    virtual void setTask(const QString& /*task*/) {}
    virtual void setMaximum(int /*maximum*/) {}
    virtual void step(const QString& /*message*/, int /*position*/) {}
    // Called now and then during one long step (the engine copying the database), so that the window
    // repaints although nothing it shows has changed.
    virtual void keepAlive() {}
};

} // namespace maintenance
