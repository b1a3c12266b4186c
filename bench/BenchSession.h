#pragma once

#include "app/Startup.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"

#include <QString>
#include <functional>
#include <memory>

namespace bench {

// The program started on a data folder as the program starts (data folders, db.ini, version record, shared
// connection), with its main data module and its messages on the console; for the benchmarks that measure
// the program's own windows and datasets.
class BenchSession {
  public:
    // beforeModule runs once the connection is open, just before the data module is made. Throws
    // std::runtime_error when start-up fails (its message has been shown).
    explicit BenchSession(const QString& dataDir, const std::function<void()>& beforeModule = {});
    ~BenchSession();
    BenchSession(const BenchSession&) = delete;
    BenchSession& operator=(const BenchSession&) = delete;

    db::TDataModule1& module() { return *m_module; }
    // Closes the data module ahead of the session's end.
    void closeModule() { m_module.reset(); }

  private:
    base::ConsoleDialogs m_dialogs;
    app::StartupObserver m_observer;
    std::unique_ptr<app::Startup> m_startup;
    std::unique_ptr<db::TDataModule1> m_module;
};

} // namespace bench
