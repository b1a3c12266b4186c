#pragma once

#include "publish/ReportDocument.h"
#include "publish/ReportTemplate.h"

#include <QHash>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Dataset;
}

namespace publish {

// A template with what fills it: the datasets its bands name, pictures set by object name and the
// program's answers for variables. Preparing lays it out into pages.
//
// In a text, [Name] shows a field of the band's dataset (then of the master row), else a variable;
// [frDSPeople.Name] names the dataset. Variables are asked of the program first (upper-case names);
// those it leaves are the engine's own: PAGE, PAGES, DATE, TIME and REPORTTITLE. An unknown name is
// left in the text as written, so that a misspelt one shows.
class Report {
  public:
    using Variables = std::function<std::optional<QString>(const QString& upperName)>;

    explicit Report(ReportTemplate layout = {});

    ReportTemplate& layout() { return m_layout; }
    const ReportTemplate& layout() const { return m_layout; }
    void setLayout(ReportTemplate layout) { m_layout = std::move(layout); }

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }

    // Not owned; an open dataset is walked from its first row, a closed one gives no row.
    void bindDataset(const QString& name, db::Dataset* dataset);
    db::Dataset* dataset(const QString& name) const;
    // The picture shown by the picture object of that name (such as "Img").
    void setPicture(const QString& objectName, const QImage& picture);
    QImage picture(const QString& objectName) const;
    void setVariables(Variables variables) { m_variables = std::move(variables); }
    std::optional<QString> programVariable(const QString& name) const;

    // Lays the report out. Throws AppError in French when a band names a dataset that is not bound.
    ReportDocument prepare() const;

  private:
    ReportTemplate m_layout;
    QString m_title;
    QHash<QString, db::Dataset*> m_datasets; // lower-case name
    QHash<QString, QImage> m_pictures;       // lower-case name
    Variables m_variables;
};

} // namespace publish
