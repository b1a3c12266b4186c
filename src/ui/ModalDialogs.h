#pragma once

class QDialog;

namespace ui {

// Runs the windows' modal dialogs. The program lets each dialog run its own event loop; a test puts a
// runner of its own in place that plays the user's part in the dialogs it expects and fails on any other.
class ModalRunner {
  public:
    virtual ~ModalRunner() = default;
    // Runs the dialog modally until it closes; returns its result (QDialog::Accepted or Rejected).
    virtual int run(QDialog& dialog) = 0;
};

// Every modal dialog of the windows is run through here instead of QDialog::exec().
int ExecModal(QDialog& dialog);

// Installs the runner used from now on (not owned) and returns the one it replaces; nullptr restores
// QDialog::exec().
ModalRunner* SetModalRunner(ModalRunner* runner);

} // namespace ui
