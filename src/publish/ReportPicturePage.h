#pragma once

#include "publish/ReportDocument.h"
#include "publish/ReportTemplate.h"

#include <QImage>
#include <QString>

namespace publish {

// The two one-page templates of picture printing, each with a picture object "Img" filling the page
// between its margins: upright for pictures at least as high as wide, lying for wider ones.
ReportTemplate PictureTemplate(bool wide);
// The picture laid out on the template its shape asks for, under the given title.
ReportDocument PreparePicturePage(const QImage& picture, const QString& title);

} // namespace publish
