#pragma once

#include <QString>

namespace maintenance {

// The log of update scripts, "Maj.Log" of the data folder: one line per message, dated
// "dd/mm/yyyy-hh:mm:ss : message", added at the end of what the file holds (Windows-1252, CR LF).
class UpdateLog {
  public:
    explicit UpdateLog(QString path) : m_path(std::move(path)) {}

    // An empty message gives an empty line, without a date; line breaks inside a message become " - ". A log
    // that cannot be written never stops the update: the failure is kept for the caller to report.
    void write(const QString& message);

    const QString& path() const { return m_path; }
    bool failed() const { return m_failed; }

  private:
    QString m_path;
    bool m_failed = false;
};

} // namespace maintenance
