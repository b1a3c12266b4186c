#pragma once

#include "publish/ReportDocument.h"
#include "publish/ReportTemplate.h"

#include <QString>
#include <vector>

namespace db {
class Dataset;
}

namespace publish {

class Report;

// Lays a report out into pages, band after band: page headers at the top of every page, page footers
// at the bottom, data bands once per row of their dataset (detail bands after each master row), and a
// new page wherever the next band would run into the footers.
class ReportLayout {
  public:
    explicit ReportLayout(const Report& report);
    ReportDocument run();

  private:
    void placeBand(const ReportBand& band, db::Dataset* rows);
    void placeRows(const ReportBand& band);
    void placeDetails(const std::vector<const ReportBand*>& details);
    void startPage();
    void finishPage();
    void emitBand(const ReportBand& band, db::Dataset* rows, double top, double height,
                  const std::vector<double>& textHeights);
    double bandHeight(const ReportBand& band, db::Dataset* rows, std::vector<double>& textHeights) const;
    db::Dataset* boundDataset(const ReportBand& band) const;
    QString expand(const QString& text, db::Dataset* rows) const;
    QString value(const QString& name, db::Dataset* rows) const;
    ReportItem itemOf(const ReportObject& object, db::Dataset* rows) const;

    const Report& m_report;
    const ReportTemplate& m_layout;
    ReportDocument m_document;
    double m_top = 0;   // first point of the printable area
    double m_left = 0;  //
    double m_limit = 0; // where the page footers begin
    double m_y = 0;     // where the next band goes
    bool m_pageOpen = false;
    bool m_pageHasBody = false; // a band other than the page headers is on the page
    bool m_breakPending = false;
    db::Dataset* m_master = nullptr;
};

} // namespace publish
