#pragma once

#include <functional>

namespace imaging {

// Runs work that may keep the scanner library busy for seconds (looking for scanners on the network,
// reading a page) on a thread of its own, while the calling thread, when it is the window thread, keeps
// painting (user input waits) and calls tick now and then. Exceptions of the work reach the caller.
void RunWhilePainting(const std::function<void()>& work, const std::function<void()>& tick = {});

} // namespace imaging
