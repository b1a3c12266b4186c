#pragma once

#include "exchange/ExchangeProgress.h"

#include <QElapsedTimer>
#include <QString>
#include <memory>

class QWidget;

namespace ui {

class TWaitBox;

// The file dialogs of the export and the import: catalogue filters ("name|mask|..."), the export folder of
// the data folder as the starting place. The chosen path; empty when cancelled.
struct ExchangeFileRequest {
    QString objectName;
    QString title;
    QString filter;
    QString defaultSuffix;
    QString initialName; // a file name in the starting folder ("*.txt" leaves it empty)
    bool save = false;
};
QString AskExchangeFile(QWidget* parent, const ExchangeFileRequest& request);

// The data folder's "Export/" folder, created when missing.
QString ExportFolder();

// The wait box of a long export or import: it repaints, and lets the windows paint, at most every 50 ms so
// that a run of 100,000 records is not slowed by its own painting.
class WaitBoxProgress : public exchange::ExchangeProgress {
  public:
    WaitBoxProgress();
    ~WaitBoxProgress() override;
    void start(const QString& task, int maximum) override;
    void step(int position) override;
    void finish() override;

  private:
    std::unique_ptr<TWaitBox> m_box;
    QString m_task;
    QElapsedTimer m_clock;
};

} // namespace ui
