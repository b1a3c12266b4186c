#pragma once

#include <QString>
#include <QUrl>

#include <functional>

namespace app {

// Hands an address to the program that shows it; false when none could.
using UrlOpener = std::function<bool(const QUrl&)>;

// The user guide, base::globals().helpFile, opened in the desktop's browser (or by the given opener).
// A missing guide, or one that nothing could open, is said through the dialogs. True when opened.
bool OpenHelp(const UrlOpener& open = {});

} // namespace app
