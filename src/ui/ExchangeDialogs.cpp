/*
 * Offers the file dialog used by export and import, and a wait box that reports their progress.
 * AskExchangeFile turns the pipe-separated catalogue filter into Qt's filter syntax and opens a
 * non-native dialog in ExportFolder. WaitBoxProgress must be started before steps count: start
 * makes a new TWaitBox and starts the clock, step redraws it at most once per 50 ms, and finish
 * destroys it.
 */
#include "ui/ExchangeDialogs.h"

#include "base/Globals.h"
#include "ui/ModalDialogs.h"
#include "ui/TWaitBox.h"

#include <QDir>
#include <QFileDialog>

namespace ui {

namespace {

// "Fichier texte (TXT)|*.txt;|..." as Qt writes it: "Fichier texte (TXT) (*.txt);;...".
QString qtFilter(const QString& filter) {
    // Example: "Fichier texte (TXT)|*.txt;|Tous|*.*" gives four parts, read as the pairs (0,1) and
    // (2,3); SkipEmptyParts drops the empty mask after the trailing ';', so the result is "Fichier
    // texte (TXT) (*.txt);;Tous (*.*)". A last caption with no mask after it is ignored by the i +
    // 1 test.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList masks = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters << parts[i] + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

} // namespace

QString ExportFolder() {
    const QString folder = base::withSlash(base::globals().dataDir) + QStringLiteral("Export/");
    // Creates the folder, and any missing parents, on every call.
    QDir().mkpath(folder);
    return folder;
}

QString AskExchangeFile(QWidget* parent, const ExchangeFileRequest& request) {
    QFileDialog dialog(parent, request.title, ExportFolder(), qtFilter(request.filter));
    dialog.setObjectName(request.objectName);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (!request.save)
        dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // A name holding '*' is a mask rather than a file, so nothing is preselected and the dialog
    // opens on the folder alone.
    if (!request.initialName.isEmpty() && !request.initialName.contains(QLatin1Char('*')))
        dialog.selectFile(request.initialName);
    // A cancelled dialog and an accepted one with no file both give an empty string.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

WaitBoxProgress::WaitBoxProgress() = default;
WaitBoxProgress::~WaitBoxProgress() = default;

// A second start replaces the first box, which is destroyed.
void WaitBoxProgress::start(const QString& task, int maximum) {
    m_box = std::make_unique<TWaitBox>();
    m_task = task;
    m_box->start(task, QString(), maximum);
    // The clock starts here, so any step within 50 ms of start is skipped.
    m_clock.start();
}

void WaitBoxProgress::step(int position) {
    // Before start or after finish there is no box, and the step does nothing. Positions that
    // arrive within 50 ms are dropped, not queued.
    if (!m_box || m_clock.elapsed() < 50)
        return;
    m_clock.restart();
    m_box->step(QString::number(position), position);
}

void WaitBoxProgress::finish() {
    m_box.reset();
}

} // namespace ui
