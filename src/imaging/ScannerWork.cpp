/*
 * Runs blocking work on the caller's thread, or on a worker thread while the window thread keeps
 * painting every 20 ms until an atomic flag says the work ended, then rethrows its failure.
 */
#include "imaging/ScannerWork.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <exception>
#include <thread>

namespace imaging {

void RunWhilePainting(const std::function<void()>& work, const std::function<void()>& tick) {
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application, or off its thread, there is no event loop to keep alive.
    const bool windowThread = application != nullptr && QThread::currentThread() == application->thread();
    if (!windowThread) {
        work();
        return;
    }
    std::atomic<bool> finished{false};
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        finished = true;
    });
    // failure is written before finished is set and read only after join, so it needs no lock.
    while (!finished) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (tick)
            tick();
        QThread::msleep(20);
    }
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace imaging
