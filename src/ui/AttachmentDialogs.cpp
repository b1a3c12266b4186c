/*
 * Wraps Qt file dialogs for choosing where to save a page and which file to attach, and opens
 * files with the desktop's program for their type. Both dialogs use Qt's own widget rather than
 * the native one and run through ExecModal. OpenWithDesktop goes through a replaceable function
 * held in a function-local static, and SetDesktopOpener swaps that function.
 */
#include "ui/AttachmentDialogs.h"

#include "base/UserDialogs.h"
#include "ui/ModalDialogs.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>

namespace ui {

namespace {

// "Image Jpeg|*.jpg|Tous|*.*" as Qt writes it: "Image Jpeg (*.jpg);;Tous (*.*)".
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Parts are taken in pairs of name and mask, and an odd trailing part is dropped. Semicolons
    // between masks become spaces, so "Images|*.jpg;*.png" gives "Images (*.jpg *.png)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") +
                       QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return filters.join(QStringLiteral(";;"));
}

DesktopOpener& opener() {
    static DesktopOpener current;
    return current;
}

} // namespace

QString AskSavePath(QWidget* parent, const QString& objectName, const imaging::SaveImageRequest& request) {
    QFileDialog dialog(parent, request.title, QString(), qtFilter(request.filter));
    dialog.setObjectName(objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.defaultSuffix);
    dialog.selectFile(request.suggestedName);
    // Cancelling, or accepting with no file selected, both give an empty string.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

// Only an existing file can be chosen, and every file is shown.
QString AskFileToAttach(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Sélectionnez un fichier"), QString(),
                       QStringLiteral("Tous (*)"));
    dialog.setObjectName(QStringLiteral("OpenDlg_File"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

void OpenWithDesktop(const QString& path) {
    // A replacement opener, when one is set, takes over completely. Without one, a failure to open
    // shows an error with the path in native separators.
    if (opener())
        opener()(path);
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        base::dialogs().message(base::MessageKind::Error,
                                QStringLiteral("Aucun programme du bureau n'a pu ouvrir le fichier « %1 ».")
                                    .arg(QDir::toNativeSeparators(path)));
}

DesktopOpener SetDesktopOpener(DesktopOpener replacement) {
    // The old opener is moved out and returned, so a test can put it back afterwards.
    return std::exchange(opener(), std::move(replacement));
}

} // namespace ui
