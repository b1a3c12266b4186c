#pragma once

#include "imaging/ImageStore.h"

#include <QString>
#include <functional>

class QWidget;

// What the page and file commands ask of the desktop: a place to save to, a file to attach, and the
// program that opens a file.
namespace ui {

// The save dialog of a request ("name|mask" filters); the chosen path, empty when cancelled. A file that
// exists is not questioned here: the command decides.
QString AskSavePath(QWidget* parent, const QString& objectName, const imaging::SaveImageRequest& request);

// The file to attach ("Sélectionnez un fichier"); empty when cancelled.
QString AskFileToAttach(QWidget* parent);

// Opens the file with the desktop's program for its type.
void OpenWithDesktop(const QString& path);
// Replaces what OpenWithDesktop does (tests); returns the previous one. An empty function restores the
// desktop's.
using DesktopOpener = std::function<void(const QString& path)>;
DesktopOpener SetDesktopOpener(DesktopOpener opener);

} // namespace ui
