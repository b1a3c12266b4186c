/*
 * Holds what a report template is filled with, looked up by name in any letter case, and lays the
 * template out by running a ReportLayout over itself.
 */
#include "publish/Report.h"

#include "publish/ReportLayout.h"

namespace publish {

Report::Report(ReportTemplate layout) : m_layout(std::move(layout)) {}

void Report::bindDataset(const QString& name, db::Dataset* dataset) {
    // Names are lower-cased, so "frDSPeople" and "frdspeople" are one binding, and binding a name
    // again replaces the earlier dataset.
    m_datasets.insert(name.toLower(), dataset);
}

db::Dataset* Report::dataset(const QString& name) const {
    // An unbound name gives nullptr, which the layout's boundDataset turns into an AppError.
    return m_datasets.value(name.toLower(), nullptr);
}

void Report::setPicture(const QString& objectName, const QImage& picture) {
    m_pictures.insert(objectName.toLower(), picture);
}

QImage Report::picture(const QString& objectName) const {
    // An unknown name gives a null image.
    return m_pictures.value(objectName.toLower());
}

std::optional<QString> Report::programVariable(const QString& name) const {
    // Without a callback every name is left to the engine; with one, the callback gets the name
    // upper-cased.
    if (!m_variables)
        return std::nullopt;
    return m_variables(name.toUpper());
}

ReportDocument Report::prepare() const {
    // Each call lays the template out afresh and moves the bound datasets' current rows as it
    // walks them.
    return ReportLayout(*this).run();
}

} // namespace publish
