#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <sane/sane.h>
#include <vector>

// The pieces of scanning that need no device: the data a scanner sends turned into a picture, and its
// status codes in French.
namespace imaging {

// One frame as a SANE device sent it: the whole page for a one-pass scanner, one colour of it for a
// three-pass one.
struct ScannerFrame {
    SANE_Parameters parameters{};
    QByteArray data;
};

// The page in the working format: grey (1 bit line art with 1 for black, 8 or 16 bits) or colour (one
// frame of red-green-blue samples, or three frames of one colour each, 1, 8 or 16 bits). A page whose
// length the device did not know has as many lines as the data holds. Throws AppError (in French) for
// data that is short of the page the device announced, or in a form the program cannot read.
QImage PictureFromFrames(const std::vector<ScannerFrame>& frames, const QString& productName);

// What a SANE status means, in French, for the messages.
QString ScannerStatusText(SANE_Status status);

} // namespace imaging
