/*
 * A modal prompt for one line of text, at most 255 characters, under a caption the caller gives.
 * OK stays disabled while the field is empty. The static ask fills in the caption and a starting
 * text, runs the dialog, and writes the text back only when it was accepted.
 */
#include "ui/TEnterStr.h"

#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TEnterStr::TEnterStr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EnterStr"));

    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Saisie d'une chaine de caractère"), Title);

    Lab_Title = new QLabel(this);
    Lab_Title->setObjectName(QStringLiteral("Lab_Title"));
    Ed_Str = new QLineEdit(this);
    Ed_Str->setObjectName(QStringLiteral("Ed_Str"));
    Ed_Str->setMaxLength(255);
    Ed_Str->setMinimumWidth(300);
    Lab_Title->setBuddy(Ed_Str);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // Run once after the connect so OK starts in the right state, then again on each change of the
    // text.
    const auto updateOk = [this] { Btn_Ok->setEnabled(!Ed_Str->text().isEmpty()); };
    connect(Ed_Str, &QLineEdit::textChanged, this, updateOk);
    updateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Lab_Title);
    layout->addWidget(Ed_Str);
    layout->addLayout(buttons);

    PrepareForm(this);
}

bool TEnterStr::ask(QWidget* parent, const QString& title, QString& text) {
    TEnterStr dialog(parent);
    dialog.Lab_Title->setText(title);
    dialog.Ed_Str->setText(text);
    // The starting text is selected, so typing replaces it at once; it is also what the caller
    // gets back if they confirm without editing.
    dialog.Ed_Str->selectAll();
    if (ExecModal(dialog) != QDialog::Accepted)
        return false;
    text = dialog.Ed_Str->text();
    return true;
}

} // namespace ui
