/*
 * Builds a plain-text editor for one pick list and runs it modally. EditPickList fills the editor
 * with the column's lines from the database, one per line, and on OK hands the whole text to
 * SavePickList for that column. A cancelled dialog or a missing data module leaves the list as it
 * was and returns false.
 */
#include "ui/TComboList.h"

#include "contracts/PickLists.h"
#include "db/TDataModule1.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TComboList::TComboList(const QString& title, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ComboList"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral(" ") + title, Title);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    // Without wrapping, each visible line is one value of the list.
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setMinimumSize(280, 300);
    QPalette palette = Memo->palette();
    palette.setColor(QPalette::Base, PickListColour);
    Memo->setPalette(palette);
    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // Enter starts a new line in the list; it does not close the editor.
    Btn_Ok->setDefault(false);
    // autoDefault is cleared on both buttons as well. Otherwise a focused push button would become
    // the default and take Enter.
    Btn_Ok->setAutoDefault(false);
    Btn_Cancel->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Memo, 1);
    layout->addLayout(buttons);
    PrepareForm(this);
}

bool EditPickList(QWidget* parent, const QString& title, const QString& column) {
    db::TDataModule1* module = db::dataModule1();
    // Without a data module there is no connection to read the list from, so the call reports that
    // nothing was stored.
    if (!module)
        return false;
    db::SqliteConnection& connection = module->connection();
    TComboList window(title, parent);
    // The editor gets the lines as PickListEditorLines returns them; SavePickList receives the
    // text exactly as the user left it.
    window.Memo->setPlainText(contracts::PickListEditorLines(connection, column).join(QLatin1Char('\n')));
    if (ExecModal(window) != QDialog::Accepted)
        return false;
    contracts::SavePickList(connection, column, window.Memo->toPlainText());
    return true;
}

} // namespace ui
