/*
 * Opens the help file named in the globals through the given opener, or else the desktop's default
 * handler, and tells the user in a dialog when the file is missing or could not be shown.
 */
#include "app/Help.h"

#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace app {

bool OpenHelp(const UrlOpener& open) {
    const QString file = base::globals().helpFile;
    if (file.isEmpty() || !QFileInfo(file).isFile()) {
        base::dialogs().message(base::MessageKind::Plain,
                                base::GetText(QStringLiteral("CommonLib"), QStringLiteral("String1"),
                                              QStringLiteral("Le fichier d'aide est introuvable !")));
        return false;
    }
    // Made absolute first, since a file URL needs a full path.
    const QUrl url = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    if (open ? open(url) : QDesktopServices::openUrl(url))
        return true;
    base::dialogs().message(base::MessageKind::Warning,
                            QStringLiteral("Le fichier d'aide « %1 » n'a pu être ouvert : aucun navigateur "
                                           "n'est disponible pour l'afficher.")
                                .arg(file));
    return false;
}

} // namespace app
