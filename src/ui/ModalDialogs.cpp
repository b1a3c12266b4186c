/*
 * Sends modal dialogs through the one installed runner, held in a file-level pointer, or to
 * QDialog::exec when none is set.
 */
#include "ui/ModalDialogs.h"

#include <QDialog>

namespace ui {

namespace {
ModalRunner* installed = nullptr;
} // namespace

int ExecModal(QDialog& dialog) {
    return installed ? installed->run(dialog) : dialog.exec();
}

ModalRunner* SetModalRunner(ModalRunner* runner) {
    ModalRunner* previous = installed;
    installed = runner;
    return previous;
}

} // namespace ui
