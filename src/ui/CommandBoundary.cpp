#include "ui/CommandBoundary.h"

#include "base/AppError.h"
#include "base/UserDialogs.h"

#include <QApplication>
#include <exception>

namespace ui {

namespace {

void showFailure(const QString& text) {
    // A command inside another one may fail while the outer one holds the hourglass.
    const bool waiting = QApplication::overrideCursor() != nullptr;
    if (waiting)
        QApplication::setOverrideCursor(Qt::ArrowCursor);
    base::dialogs().message(base::MessageKind::Error, text);
    if (waiting)
        QApplication::restoreOverrideCursor();
}

} // namespace

bool RunCommand(const std::function<void()>& command, const std::function<void()>& recover) {
    try {
        command();
        return true;
    } catch (const base::AppError& error) {
        showFailure(error.text());
    } catch (const std::exception& error) {
        // Not one of ours (memory, the library): the command stops, the program goes on.
        showFailure(QStringLiteral("Erreur inattendue : %1").arg(QString::fromLocal8Bit(error.what())));
    }
    if (recover)
        recover();
    return false;
}

} // namespace ui
