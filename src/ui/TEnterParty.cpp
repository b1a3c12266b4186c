/*
 * Builds the common dialog for a natural person or a company over the current row of the directory
 * dataset. The page "Général" comes from a table of field specs, each giving a bound line edit,
 * with a pick list or date picker when it names a button, or a memo, next to a photo box. The page
 * "Personnalisé" has captions read per dossier, five pick-list edits and memos. OK needs the first
 * line edit of the general page filled. accept commits pending typing, stores the photo and posts;
 * reject also deletes a party opened as new.
 */
#include "ui/TEnterParty.h"

#include "base/Globals.h"
#include "db/Dataset.h"
#include "db/TDataModule1.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/FieldBinding.h"
#include "ui/ModalDialogs.h"
#include "ui/PartyPhotoBox.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"
#include "ui/TComboList.h"
#include "ui/TEnterCompany.h"
#include "ui/TEnterPeople.h"
#include "ui/TEnterStr.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>
#include <memory>

namespace ui {

namespace {

// Line and Date both give a line edit, Date in date form; Memo gives a plain-text memo with no
// button.
enum class Kind { Line, Date, Memo };

// A field of the page "Général": its control, column and label; a pick list (or the date picker) opened
// by its button or Enter; the title of the list's editor opened by a double-click.
struct FieldSpec {
    const char* control;
    const char* field;
    const char* caption;
    Kind kind = Kind::Line;
    // A button with no list opens the date picker, a button with a list opens a pick list; with no
    // button the edit stands alone.
    const char* button = nullptr;
    const char* list = nullptr;
    // Set only where a double-click on the edit opens the list's editor; a list without it, such
    // as Nationality for a person, gets no editor.
    const char* editorTitle = nullptr;
};

// Rows follow this order, and the first line edit, Name here, becomes the required field.
const FieldSpec PeopleFields[] = {
    {"Ed_Name", "Name", "Nom"},
    {"Ed_NickName", "NickName", "Surnom"},
    {"Ed_Nationality", "Nationality", "Nationalité", Kind::Line, "Btn_Nationality", "Nationality"},
    {"Ed_BirthDayDate", "BirthDay", "Date de naissance", Kind::Date, "Btn_BirthDayDate"},
    {"Ed_Adress", "Address", "Adresse", Kind::Memo},
    {"Ed_CP", "CP", "Code postal"},
    {"Ed_City", "City", "Ville", Kind::Line, "Btn_City", "City", "Ville"},
    {"Ed_Phone", "Phone", "Télephone"},
    {"Ed_Email", "Email", "Email"},
    {"Memo_Remark1", "Remark1", "Notes", Kind::Memo},
};

// For a company the required field is the first entry, Title.
const FieldSpec CompanyFields[] = {
    {"Ed_Title", "Title", "Raison sociale"},
    {"Ed_Name", "Name", "Nom"},
    {"Ed_Adress", "Address", "Adresse", Kind::Memo},
    {"Ed_CP", "CP", "Code postal"},
    {"Ed_City", "City", "Ville", Kind::Line, "Btn_City", "City", "Ville"},
    {"Ed_Country", "Country", "Pays", Kind::Line, "Btn_Country", "Country", "Nationalité"},
    {"Ed_Phone", "Phone", "Téléphone"},
    {"Ed_Fax", "Fax", "Fax"},
    {"Ed_Email", "Email", "Email"},
    {"Ed_WebSite", "WebSite", "Site web"},
    {"Ed_Category", "Category", "Catégorie", Kind::Line, "Btn_Category", "Company_Category", "Catégorie"},
    {"Memo_Remark1", "Remark1", "Notes", Kind::Memo},
};

bool isPeople(contracts::PartyKind kind) {
    return kind == contracts::PartyKind::People;
}

QString utf8(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

TEnterParty::TEnterParty(contracts::PartyKind kind, db::Dataset& directory, bool isNew, QWidget* parent)
    : QDialog(parent), m_kind(kind),
      m_labels(isPeople(kind) ? contracts::LabelSet::People : contracts::LabelSet::Company),
      m_directory(directory), m_new(isNew) {
    const bool people = isPeople(kind);
    setObjectName(people ? QStringLiteral("EnterPeople") : QStringLiteral("EnterCompany"));
    auto* titleBar = MakeTitleBar(this,
                                  people ? QStringLiteral("  Saisie d'une personne physique")
                                         : QStringLiteral("  Saisie d'une personne morale"),
                                  Title);
    // Created before the pages, whose edits and memos it binds.
    m_binding = new FieldBinding(directory, this);
    Tab = new QTabWidget(this);
    Tab->setObjectName(QStringLiteral("Tab"));
    Tab->addTab(buildGeneralPage(), QStringLiteral("Général"));
    Tab->addTab(buildCustomPage(), QStringLiteral("Personnalisé"));
    // When the binding asks for a control to be shown, the tab whose page contains it is made
    // current.
    connect(m_binding, &FieldBinding::revealRequested, this, [this](QWidget* control) {
        for (int page = 0; page < Tab->count(); ++page)
            if (Tab->widget(page)->isAncestorOf(control))
                Tab->setCurrentIndex(page);
    });

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Tab, 1);
    layout->addLayout(buttons);

    // requiredEdit is only known once buildGeneralPage has run, so this connection has to come
    // after the pages are built.
    connect(requiredEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { Btn_Ok->setEnabled(!text.isEmpty()); });
    m_binding->showRow();
    // Set once more after showRow, since loading an empty value into an already empty edit emits
    // no textChanged.
    Btn_Ok->setEnabled(!requiredEdit->text().isEmpty());
    PrepareForm(this);
}

QLineEdit* TEnterParty::pickListEdit(QWidget* page, const char* name, const QString& field,
                                     const char* button, const QString& list, QLabel* label, QWidget*& row) {
    // A button with an empty list means a date edit; every other edit is plain text.
    QLineEdit* edit =
        m_binding->newEdit(page, utf8(name), field,
                           list.isEmpty() && button ? FieldBinding::Form::Date : FieldBinding::Form::Text);
    if (label)
        label->setBuddy(edit);
    // Without a button, the bare edit is what goes into the grid.
    if (!button) {
        row = edit;
        return edit;
    }
    QToolButton* command =
        CommandButton(page, utf8(button), QStringLiteral("picklist"), QStringLiteral("Liste"));
    if (list.isEmpty()) {
        // Each click runs as a command, so an error from the picker or the list is handled by
        // RunCommand.
        connect(command, &QToolButton::clicked, this,
                [this, edit, field] { RunCommand([&] { ShowDatePicker(edit, &m_directory, field); }); });
    } else {
        connect(command, &QToolButton::clicked, this, [this, edit, field, list] {
            RunCommand([&] { ShowPickList(edit, true, {}, &m_directory, field, list); });
        });
    }
    // Enter in the edit works as a click on its button.
    OnEnterKey(edit, [command] { command->click(); });
    // The grid receives the edit and its button together.
    row = EditWithButtons(page, edit, {command});
    return edit;
}

QWidget* TEnterParty::buildGeneralPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page_General"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    const bool people = isPeople(m_kind);
    // first and last bound the spec table of this kind, walked as raw pointers.
    const FieldSpec* first = people ? std::begin(PeopleFields) : std::begin(CompanyFields);
    const FieldSpec* last = people ? std::end(PeopleFields) : std::end(CompanyFields);
    int line = 0;
    for (const FieldSpec* spec = first; spec != last; ++spec, ++line) {
        const QString field = utf8(spec->field);
        QLabel* label = FieldLabel(page, QStringLiteral("Lab_") + field, utf8(spec->caption));
        if (spec->kind == Kind::Memo) {
            auto* memo = new QPlainTextEdit(page);
            memo->setObjectName(utf8(spec->control));
            memo->setTabChangesFocus(true);
            // Only the notes memo (Remark1) may grow without limit; the address memo is held to 60
            // pixels.
            memo->setMaximumHeight(field == QLatin1String("Remark1") ? 16777215 : 60);
            m_binding->bind(memo, field);
            label->setBuddy(memo);
            grid->addWidget(label, line, 0, Qt::AlignTop);
            grid->addWidget(memo, line, 1);
            // A memo takes no button and no list editor, and is never the required field.
            continue;
        }
        QWidget* row = nullptr;
        QLineEdit* edit = pickListEdit(page, spec->control, field, spec->button,
                                       spec->kind == Kind::Date ? QString() : utf8(spec->list), label, row);
        if (spec->editorTitle) {
            const QString title = utf8(spec->editorTitle);
            const QString list = utf8(spec->list);
            OnDoubleClick(edit,
                          [this, title, list] { RunCommand([&] { EditPickList(this, title, list); }); });
        }
        // The first line edit met becomes required: Name for a person, Title for a company.
        if (!requiredEdit)
            requiredEdit = edit;
        grid->addWidget(label, line, 0);
        grid->addWidget(row, line, 1);
    }
    // After the loop, line equals the number of rows, so the last row, the notes memo, takes the
    // spare height.
    grid->setRowStretch(line - 1, 1);
    grid->setColumnStretch(1, 1);

    photo = new PartyPhotoBox(m_kind, m_directory, page);
    auto* photoLabel = new QLabel(people ? QStringLiteral("Photo") : QStringLiteral("Image"), page);
    photoLabel->setObjectName(QStringLiteral("Lab_Photo"));
    grid->addWidget(photoLabel, 0, 2);
    // The photo sits in column 2 beside the first fields, spanning rows 1 to 6 under its label.
    grid->addWidget(photo, 1, 2, 6, 1, Qt::AlignTop);
    return page;
}

QWidget* TEnterParty::buildCustomPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Page_Custom"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setVerticalSpacing(4);
    const QString stem = isPeople(m_kind) ? QStringLiteral("People_Misc") : QStringLiteral("Company_Misc");
    QStringList captions;
    // Captions are read only while a dossier is open; without one, or when the read throws,
    // captions stays empty and every label falls back to its default caption.
    const int dossier = base::globals().currentDossierId;
    if (dossier >= 0)
        RunCommand(
            [&] { captions = contracts::LoadCustomLabels(m_directory.connection(), dossier, m_labels); });
    for (int number = 1; number <= contracts::LabelCount(m_labels); ++number) {
        // Two digits with a leading zero: label 3 gives "03", so its column is Misc03 and its list
        // People_Misc03 or Company_Misc03.
        const QString suffix = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
        QLabel* label = FieldLabel(page, QStringLiteral("Lab_") + stem + suffix,
                                   number <= captions.size() ? captions[number - 1]
                                                             : contracts::DefaultLabelCaption(number));
        label->setToolTip(QStringLiteral("Double-cliquez\npour modifier"));
        OnDoubleClick(label, [this, number] { RunCommand([&] { renameLabel(number); }); });
        // labels keeps the order of the numbers, so renameLabel finds label n at index n - 1.
        labels << label;
        const int line = number - 1;
        if (number <= 5) {
            const QString field = QStringLiteral("Misc") + suffix;
            const QString list = stem + suffix;
            // pickListEdit takes C strings and converts them at once; these byte arrays live until
            // the end of the iteration, past that call.
            const QByteArray edit = ("Ed_Misc" + suffix).toUtf8();
            const QByteArray button = ("Btn_Misc" + suffix).toUtf8();
            QWidget* row = nullptr;
            QLineEdit* bound =
                pickListEdit(page, edit.constData(), field, button.constData(), list, label, row);
            // The list's editor is titled by the label's caption of the moment.
            OnDoubleClick(
                bound, [this, label, list] { RunCommand([&] { EditPickList(this, label->text(), list); }); });
            grid->addWidget(label, line, 0);
            grid->addWidget(row, line, 1);
        } else {
            // The two memos: Misc06 and Misc07 for a person, Misc11 and Misc12 for a company.
            const int column = isPeople(m_kind) ? number : number + 5;
            const QString field = QStringLiteral("Misc%1").arg(column, 2, 10, QLatin1Char('0'));
            auto* memo = new QPlainTextEdit(page);
            memo->setObjectName(QStringLiteral("Memo_") + field);
            memo->setTabChangesFocus(true);
            m_binding->bind(memo, field);
            label->setBuddy(memo);
            grid->addWidget(label, line, 0, Qt::AlignTop);
            grid->addWidget(memo, line, 1);
            grid->setRowStretch(line, 1);
        }
    }
    grid->setColumnStretch(1, 1);
    return page;
}

void TEnterParty::renameLabel(int number) {
    const int dossier = base::globals().currentDossierId;
    // Nothing is renamed without a dossier or for a number outside the labels built.
    if (dossier < 0 || number < 1 || number > labels.size())
        return;
    QLabel* label = labels[number - 1];
    QString caption = label->text();
    // caption goes in with the current text and comes back as typed; cancelling leaves the label
    // and the stored caption unchanged.
    if (!TEnterStr::ask(this, QStringLiteral("Modifiez le libellé"), caption))
        return;
    // The caption is stored first, so a throw leaves the label showing its old text.
    contracts::RenameCustomLabel(m_directory.connection(), dossier, m_labels, number, caption);
    label->setText(caption);
}

void TEnterParty::accept() {
    // Pending typing that cannot be committed, or an empty required field, keeps the dialog open.
    if (!m_binding->commitPending() || requiredEdit->text().isEmpty())
        return;
    // The photo is stored before the row is posted; if either throws, RunCommand handles it and
    // the dialog stays open.
    if (RunCommand([this] {
            photo->store();
            db::PostIfEditing(m_directory);
        }))
        QDialog::accept();
}

void TEnterParty::reject() {
    // Pending typing is dropped before the row's edit is cancelled.
    m_binding->discardPending();
    RunCommand([this] {
        if (m_directory.isEditing())
            m_directory.cancel();
        // A party opened as new is also deleted when the dataset is open and still has a row, so
        // cancelling does not keep it.
        if (m_new && m_directory.isOpen() && !db::IsDatasetEmpty(m_directory))
            contracts::DeleteParty(m_directory, m_kind);
    });
    // The dialog closes even if the cleanup above failed.
    QDialog::reject();
}

bool EditParty(QWidget* parent, contracts::PartyKind kind, db::Dataset& directory, bool isNew) {
    bool confirmed = false;
    RunCommand(
        [&] {
            // Held through the base class; the kind chooses TEnterPeople or TEnterCompany, both
            // built on TEnterParty.
            std::unique_ptr<TEnterParty> dialog;
            if (isPeople(kind))
                dialog = std::make_unique<TEnterPeople>(directory, isNew, parent);
            else
                dialog = std::make_unique<TEnterCompany>(directory, isNew, parent);
            confirmed = ExecModal(*dialog) == QDialog::Accepted;
        },
        [&] {
            // The dialog could not run: a new party does not stay half made.
            if (directory.isEditing())
                directory.cancel();
            if (isNew && directory.isOpen() && !db::IsDatasetEmpty(directory))
                RunCommand([&] { contracts::DeleteParty(directory, kind); });
        });
    return confirmed;
}

} // namespace ui
