/*
 * Edits the current row of the dossier dataset through three line edits and a memo, each writing
 * to its column as the user types, so the row changes while the dialog is open. OK stays disabled
 * while the dossier name is empty. accept posts the row and reject cancels the edit. edit() runs
 * the dialog under RunCommand, cancelling an edit left open if the dialog itself fails.
 */
#include "ui/TEnterFile.h"

#include "db/Dataset.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString NameField = QStringLiteral("LoginName");
const QString PasswordField = QStringLiteral("LoginPassword");
const QString OwnerField = QStringLiteral("FullName");
const QString ObservationField = QStringLiteral("Color"); // PROFILES.Comment, as MainFile reads it

// The size a text column was declared with ("TEXT(128)"); 0 when it has none.
int declaredLength(const db::Dataset& dataset, const QString& field) {
    // A column missing from the dataset gets no limit.
    const int index = dataset.fieldIndex(field);
    if (index < 0)
        return 0;
    // Needs digits followed directly by a closing parenthesis: "TEXT(128)" gives 128, while
    // "DECIMAL(10,2)" and "INTEGER" give 0.
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch match =
        size.match(dataset.fields()[static_cast<size_t>(index)].declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

TEnterFile::TEnterFile(db::Dataset& mainFile, QWidget* parent) : QDialog(parent), m_mainFile(mainFile) {
    setObjectName(QStringLiteral("EnterFile"));

    auto* titleBar = MakeTitleBar(this, QStringLiteral(" Dossier"), Title);

    Ed_File = boundEdit("Ed_File", NameField);
    Ed_PassWord = boundEdit("Ed_PassWord", PasswordField); // shown in clear, as the owner typed it
    Ed_Name = boundEdit("Ed_Name", OwnerField);
    // Filled before the connection below, so the initial text is not written back; from then on
    // every change of the memo, typed or not, is written to the column.
    Memo_Observation = new QPlainTextEdit(m_mainFile.text(ObservationField), this);
    Memo_Observation->setObjectName(QStringLiteral("Memo_Observation"));
    Memo_Observation->setTabChangesFocus(true);
    connect(Memo_Observation, &QPlainTextEdit::textChanged, this,
            [this] { write(ObservationField, Memo_Observation->toPlainText()); });

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    const auto updateOk = [this] { Btn_Ok->setEnabled(!Ed_File->text().isEmpty()); };
    connect(Ed_File, &QLineEdit::textChanged, this, updateOk);
    // Called once so the button starts disabled for a dossier with no name yet.
    updateOk();

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Dossier"), Ed_File);
    form->addRow(QStringLiteral("Mot de passe"), Ed_PassWord);
    form->addRow(QStringLiteral("Propriétaire"), Ed_Name);
    form->addRow(QStringLiteral("Observations"), Memo_Observation);
    Ed_File->setMinimumWidth(300);
    AddResizeGrip(this, buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(form, 1);
    layout->addLayout(buttons);

    PrepareForm(this);
}

QLineEdit* TEnterFile::boundEdit(const char* name, const QString& field) {
    // The edit starts with the stored value and is capped to the column's declared size when it
    // has one.
    auto* edit = new QLineEdit(m_mainFile.text(field), this);
    edit->setObjectName(QLatin1String(name));
    if (const int length = declaredLength(m_mainFile, field); length > 0)
        edit->setMaxLength(length);
    // textEdited fires only on user typing, so setting the text from code never writes to the row;
    // each edit captures its own field name by value.
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { write(field, text); });
    return edit;
}

void TEnterFile::write(const QString& field, const QString& text) {
    // Each write runs as its own command through RunCommand, one per change of the text.
    RunCommand([&] { m_mainFile.setValue(field, text); });
}

void TEnterFile::accept() {
    // Repeats the button's rule for an accept that does not come through the disabled OK button.
    if (Ed_File->text().isEmpty())
        return;
    // When the row cannot be posted, what was typed stays in the dialog: the user may correct it or cancel.
    if (RunCommand([this] { m_mainFile.post(); }))
        QDialog::accept();
}

void TEnterFile::reject() {
    // Only an edit still open is cancelled; a row already posted stays as it is.
    if (m_mainFile.isEditing())
        m_mainFile.cancel();
    QDialog::reject();
}

bool TEnterFile::edit(QWidget* parent, db::Dataset& mainFile) {
    // Stays false unless the dialog was accepted, which means the row was posted.
    bool confirmed = false;
    RunCommand(
        [&] {
            TEnterFile dialog(mainFile, parent);
            confirmed = ExecModal(dialog) == QDialog::Accepted;
        },
        [&mainFile] {
            if (mainFile.isEditing())
                mainFile.cancel();
        });
    return confirmed;
}

} // namespace ui
