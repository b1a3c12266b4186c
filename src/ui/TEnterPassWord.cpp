/*
 * A modal password prompt: the text is masked and capped at 255 characters, and OK stays disabled
 * while the field is empty. The static ask builds the dialog on the stack, runs it through
 * ExecModal and copies the typed text out only when the dialog was accepted.
 */
#include "ui/TEnterPassWord.h"

#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TEnterPassWord::TEnterPassWord(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EnterPassWord"));

    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Identification"), Title);

    Lab_PassWord = new QLabel(QStringLiteral("Saisssez le mot de passes"), this);
    Lab_PassWord->setObjectName(QStringLiteral("Lab_PassWord"));
    Ed_PassWord = new QLineEdit(this);
    Ed_PassWord->setObjectName(QStringLiteral("Ed_PassWord"));
    Ed_PassWord->setEchoMode(QLineEdit::Password);
    Ed_PassWord->setMaxLength(255);
    Ed_PassWord->setMinimumWidth(260);
    Lab_PassWord->setBuddy(Ed_PassWord);

    // OK is the default button: Enter in the field presses it while it is enabled.
    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // Run once right after the connect so the button starts disabled on the empty field; from then
    // on, each change of the text checks it again.
    const auto updateOk = [this] { Btn_Ok->setEnabled(!Ed_PassWord->text().isEmpty()); };
    connect(Ed_PassWord, &QLineEdit::textChanged, this, updateOk);
    updateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Lab_PassWord);
    layout->addWidget(Ed_PassWord);
    layout->addLayout(buttons);

    PrepareForm(this);
}

// On cancel this returns false and leaves typed as it was. The text is read before the stack
// dialog is destroyed at return.
bool TEnterPassWord::ask(QWidget* parent, QString& typed) {
    TEnterPassWord dialog(parent);
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    typed = dialog.Ed_PassWord->text();
    return true;
}

} // namespace ui
