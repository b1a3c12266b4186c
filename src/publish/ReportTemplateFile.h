#pragma once

#include "publish/ReportTemplate.h"

#include <QByteArray>
#include <QString>

namespace publish {

// Templates are JSON documents: {"format": "contrats-etat", "version": 1, "page": {...}, "bands": [...]}
// (the README describes every member). Anything else, another version included, is refused with
// AppError in French naming the file.
ReportTemplate ParseReportTemplate(const QByteArray& bytes, const QString& fileName);
ReportTemplate ReadReportTemplate(const QString& path);

QByteArray SerializeReportTemplate(const ReportTemplate& report);
// Replaces the file whole, so that a failed write leaves it as it was; throws AppError.
void WriteReportTemplate(const QString& path, const ReportTemplate& report);

} // namespace publish
