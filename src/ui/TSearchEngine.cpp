/*
 * Builds the multi-criteria search dialog and the EditSelection entry point that runs it. The
 * constructor creates the controls, lays them out and wires the signals, then load fills the
 * field, operator and link boxes and copies the program-wide search::searchCriteria() into a
 * SearchCriteriaListModel. Rows are composed from the four boxes and appended by add, while open,
 * save and confirm move the rows between the model, the shared searchCriteria() and criteria
 * files. updateButtons recomputes which controls are enabled from the row count and the boxes
 * after each edit and model change. Captions and messages come from the "SearchEngine" section of
 * the text catalogue, with French defaults.
 */
#include "ui/TSearchEngine.h"

#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "models/SearchCriteriaListModel.h"
#include "search/CriteriaFile.h"
#include "search/CriterionChecks.h"
#include "search/SearchLists.h"
#include "search/TSearchCriteria.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/EnterClicks.h"
#include "ui/ModalDialogs.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"
#include "ui/TSearchResult.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Looks the key up in the "SearchEngine" section of the catalogue, passing byDefault along to
// GetText.
QString text(const char* key, const QString& byDefault) {
    return base::GetText(QStringLiteral("SearchEngine"), QString::fromLatin1(key), byDefault);
}

QString andWord() {
    return text("String3", QStringLiteral("ET"));
}

QString orWord() {
    return text("String4", QStringLiteral("OU"));
}

// "Fichier de requêtes|*.req" as the file dialog writes it: "Fichier de requêtes (*.req)".
QString dialogFilter() {
    // Splitting on '|' gives description and pattern in turn; each pair becomes "description
    // (patterns)", with ';' between patterns turned into spaces, and filters are joined with ";;".
    // A last part without its pair is dropped, since the loop needs i + 1 within the list.
    const QStringList parts =
        text("String5", QStringLiteral("Fichier de requêtes|*.req")).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << QStringLiteral("%1 (%2)").arg(
            parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
    return filters.join(QStringLiteral(";;"));
}

// A maxLength of 0 or below leaves the line edit's default limit in place.
QLineEdit* newBox(QWidget* parent, const char* name, bool readOnly, int maxLength = 0) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(readOnly);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QToolButton* newPickButton(QWidget* parent, const char* name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(Qt::DownArrow);
    // The arrow buttons are skipped by Tab; ClickOnEnter lets Enter in the field, operator or link
    // box press them instead.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* newButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so Enter in a box does not press these buttons.
    button->setAutoDefault(false);
    return button;
}

// Null when there is no data module; the callers then skip their database lookup.
db::SqliteConnection* connection() {
    db::TDataModule1* module = db::dataModule1();
    return module ? &module->connection() : nullptr;
}

} // namespace

TSearchEngine::TSearchEngine(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SearchEngine"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Saisie des critères de sélection"), Title);
    // Order matters: layOut and connectCommands use the widgets buildControls creates, and load
    // runs last so the textChanged handlers already react to its setText calls.
    buildControls();
    layOut(titleBar);
    connectCommands();
    PrepareForm(this);
    load();
}

void TSearchEngine::buildControls() {
    Ed_Field = newBox(this, "Ed_Field", true);
    Ed_Field->setMinimumWidth(220);
    Btn_Field = newPickButton(this, "Btn_Field");
    Ed_Operator = newBox(this, "Ed_Operator", true, 12);
    // Operator and link are picked, never typed: read-only, 56 pixels wide and at most 12
    // characters.
    Ed_Operator->setFixedWidth(56);
    Btn_Operator = newPickButton(this, "Btn_Operator");
    Ed_Link = newBox(this, "Ed_Link", true, 12);
    Ed_Link->setFixedWidth(56);
    Btn_Link = newPickButton(this, "Btn_Link");
    Ed_Data = newBox(this, "Ed_Data", false);
    Ed_Data->setMinimumWidth(220);
    Btn_Data = newPickButton(this, "Btn_Data");
    Lab_Like =
        new QLabel(QStringLiteral("(Utilisez le symbole % pour effectuer une recherche partielle)"), this);
    Lab_Like->setObjectName(QStringLiteral("Lab_Like"));

    m_criteria = new models::SearchCriteriaListModel(this);
    Selec = new QListView(this);
    Selec->setObjectName(QStringLiteral("Selec"));
    Selec->setModel(m_criteria);
    Selec->setSelectionMode(QAbstractItemView::SingleSelection);
    Selec->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Selec->setMinimumHeight(160);

    Btn_Add = newButton(this, "Btn_Add", QStringLiteral("Ajouter une ligne"));
    Btn_Delete = newButton(this, "Btn_Delete", QStringLiteral("Supprimer un ligne"));
    Btn_DeleteAll = newButton(this, "Btn_DeleteAll", QStringLiteral("Tout supprimer"));
    Btn_Open = newButton(this, "Btn_Open", QStringLiteral("Ouvrir"));
    Btn_Save = newButton(this, "Btn_Save", QStringLiteral("Enregistrer"));
}

void TSearchEngine::layOut(QWidget* titleBar) {
    auto* boxes = new QGridLayout;
    const auto labelled = [this, boxes](int column, const QString& caption, QLineEdit* edit,
                                        QToolButton* button) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        boxes->addWidget(label, 0, column, 1, 2);
        boxes->addWidget(edit, 1, column);
        boxes->addWidget(button, 1, column + 1);
    };
    labelled(0, QStringLiteral("Champs"), Ed_Field, Btn_Field);
    labelled(2, QStringLiteral("Opérateur"), Ed_Operator, Btn_Operator);
    labelled(4, QStringLiteral("Données"), Ed_Data, Btn_Data);
    labelled(6, QStringLiteral("Liens"), Ed_Link, Btn_Link);
    // Only the field and data columns stretch, so operator and link keep their fixed width.
    boxes->setColumnStretch(0, 1);
    boxes->setColumnStretch(4, 1);

    auto* rowButtons = new QHBoxLayout;
    rowButtons->addWidget(Btn_Add);
    rowButtons->addWidget(Btn_Delete);
    rowButtons->addWidget(Btn_DeleteAll);
    rowButtons->addStretch(1);
    rowButtons->addWidget(Btn_Open);
    rowButtons->addWidget(Btn_Save);
    auto* okCancel = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // OK decides itself between OK and "ignore".
    disconnect(Btn_Ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(boxes);
    layout->addWidget(Lab_Like);
    layout->addLayout(rowButtons);
    layout->addWidget(Selec, 1);
    layout->addLayout(okCancel);
}

void TSearchEngine::connectCommands() {
    connect(Btn_Field, &QToolButton::clicked, this, [this] {
        RunCommand([this] {
            // Without a database the click does nothing; otherwise the labels offered are those of
            // the current dossier.
            if (db::SqliteConnection* engine = connection())
                ShowPickList(Ed_Field, false,
                             search::FieldLabelList(*engine, base::globals().currentDossierId), nullptr,
                             QString(), QString());
        });
    });
    connect(Btn_Data, &QToolButton::clicked, this, [this] {
        RunCommand([this] {
            if (db::SqliteConnection* engine = connection())
                ShowPickList(
                    Ed_Data, false,
                    search::DistinctValueList(*engine, base::globals().currentDossierId, Ed_Field->text()),
                    nullptr, QString(), QString());
        });
    });
    connect(Btn_Operator, &QToolButton::clicked, this, [this] {
        // The comparisons appear only when Ed_Data holds text; with an empty data box the list
        // holds "=" alone.
        const QStringList operators =
            m_comparison ? QStringList{QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                                       QStringLiteral(">="), QStringLiteral("<=")}
                         : QStringList{QStringLiteral("=")};
        ShowPickList(Ed_Operator, false, operators, nullptr, QString(), QString());
    });
    connect(Btn_Link, &QToolButton::clicked, this, [this] {
        // The link words come from the catalogue, "ET" and "OU" by default.
        ShowPickList(Ed_Link, false, {andWord(), orWord()}, nullptr, QString(), QString());
    });
    ClickOnEnter(Ed_Field, Btn_Field);
    ClickOnEnter(Ed_Operator, Btn_Operator);
    ClickOnEnter(Ed_Link, Btn_Link);

    connect(Ed_Field, &QLineEdit::textChanged, this, [this] {
        // Clearing the data also fires Ed_Data's textChanged, which sets m_comparison back to
        // false.
        Ed_Data->clear();
        updateButtons();
    });
    connect(Ed_Data, &QLineEdit::textChanged, this, [this] {
        m_comparison = !Ed_Data->text().isEmpty();
        updateButtons();
    });
    // Delete depends on the selection and the other buttons on the row count, so selection
    // changes, resets and insertions all recompute them.
    connect(Selec->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSearchEngine::updateButtons);
    connect(m_criteria, &QAbstractItemModel::modelReset, this, &TSearchEngine::updateButtons);
    connect(m_criteria, &QAbstractItemModel::rowsInserted, this, &TSearchEngine::updateButtons);

    connect(Btn_Add, &QPushButton::clicked, this, &TSearchEngine::add);
    connect(Btn_Delete, &QPushButton::clicked, this, &TSearchEngine::deleteRow);
    connect(Btn_DeleteAll, &QPushButton::clicked, this, &TSearchEngine::deleteAll);
    connect(Btn_Open, &QPushButton::clicked, this, &TSearchEngine::open);
    connect(Btn_Save, &QPushButton::clicked, this, &TSearchEngine::save);
    connect(Btn_Ok, &QPushButton::clicked, this, &TSearchEngine::confirm);
}

void TSearchEngine::load() {
    // Defaults for a new row: "=" and the AND word.
    Ed_Operator->setText(QStringLiteral("="));
    Ed_Link->setText(andWord());
    m_comparison = false;
    m_criteria->setCriteria(search::searchCriteria());
    QStringList labels;
    // A failing lookup leaves labels empty; the first label, or "Statut" when there is none,
    // becomes the starting field.
    RunCommand([&labels] {
        if (db::SqliteConnection* engine = connection())
            labels = search::FieldLabelList(*engine, base::globals().currentDossierId);
    });
    Ed_Field->setText(labels.value(0, QStringLiteral("Statut")));
    updateButtons();
}

void TSearchEngine::add() {
    // A row needs a value; the message is shown and nothing is added.
    if (Ed_Data->text().isEmpty()) {
        base::dialogs().message(
            base::MessageKind::Information,
            text("Message1", QStringLiteral("Vous devez sélectionner ou saisir une donnée")));
        return;
    }
    // The model may refuse the row, in which case selection and focus stay as they were.
    if (!m_criteria->appendRow(Ed_Field->text(), Ed_Data->text(), Ed_Operator->text(), Ed_Link->text()))
        return;
    // The new row is the last one, so it becomes current and the list takes the focus.
    Selec->setCurrentIndex(m_criteria->index(m_criteria->rowCount() - 1));
    Selec->setFocus();
    updateButtons();
}

void TSearchEngine::deleteRow() {
    const QModelIndexList selected = Selec->selectionModel()->selectedRows();
    if (selected.isEmpty())
        return;
    // Only the first selected row is removed, and the selection then goes back to row 0 when rows
    // remain.
    m_criteria->removeCriterion(selected.front().row());
    if (m_criteria->rowCount() > 0)
        Selec->setCurrentIndex(m_criteria->index(0));
    updateButtons();
}

void TSearchEngine::deleteAll() {
    // On a refusal the list stays as it was.
    if (!base::dialogs().confirm(
            text("Message2", QStringLiteral("Désirez-vous supprimer toute la sélection"))))
        return;
    m_criteria->clear();
}

QString TSearchEngine::askFile(bool saving) {
    // The title follows the mode; the dialog starts in the data folder with the filters from
    // dialogFilter.
    QFileDialog dialog(this,
                       saving ? text("String2", QStringLiteral("Enregistrer un fichier de requêtes"))
                              : text("String1", QStringLiteral("Ouvrir un fichier de requêtes")),
                       base::globals().dataDir, dialogFilter());
    dialog.setObjectName(saving ? QStringLiteral("SaveDialog") : QStringLiteral("OpenDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // The "*.req" pattern is put in the file name box to start with.
    dialog.selectFile(QStringLiteral("*.req"));
    // An empty string means cancelled or no file chosen, and the callers then do nothing.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

void TSearchEngine::open() {
    const QString path = askFile(false);
    if (path.isEmpty())
        return;
    RunCommand([this, &path] {
        // Read whole before anything is replaced: a file that cannot be read leaves the screen as it was.
        if (QFileInfo::exists(path)) {
            search::searchCriteria() = search::ReadCriteriaFile(path);
            m_criteria->setCriteria(search::searchCriteria());
        } else {
            // A missing file only empties the screen's list; the shared criteria stay as they were
            // until save or OK.
            m_criteria->clear();
        }
    });
}

void TSearchEngine::save() {
    const QString path = askFile(true);
    if (path.isEmpty())
        return;
    // The shared criteria take the rows before the write is tried, outside RunCommand.
    search::searchCriteria() = m_criteria->criteria();
    RunCommand([this, &path] { search::WriteCriteriaFile(path, m_criteria->criteria()); });
}

void TSearchEngine::confirm() {
    // The rows are copied even when there are none, so OK on an empty list empties the shared
    // criteria and ends with Ignored (2) rather than Accepted.
    search::searchCriteria() = m_criteria->criteria();
    done(m_criteria->rowCount() > 0 ? QDialog::Accepted : Ignored);
}

void TSearchEngine::updateButtons() {
    // Returns early while the OK button does not exist yet.
    if (!Btn_Ok)
        return;
    const int rows = m_criteria->rowCount();
    // Add needs room, fewer rows than TSearchCriteria::RowCount, and a field and value that
    // IsValidCriterion accepts.
    Btn_Add->setEnabled(rows < search::TSearchCriteria::RowCount &&
                        search::IsValidCriterion(Ed_Field->text(), Ed_Data->text()));
    // Link, delete-all and save are enabled only once the list holds a row; Delete also needs a
    // selection.
    const bool any = rows > 0;
    Btn_DeleteAll->setEnabled(any);
    Ed_Link->setEnabled(any);
    Btn_Link->setEnabled(any);
    Btn_Save->setEnabled(any);
    Btn_Delete->setEnabled(any && Selec->selectionModel()->hasSelection());
}

bool EditSelection(QWidget* parent, bool showResult) {
    // Starts as Rejected, so a screen that fails inside RunCommand counts as cancelled.
    int result = QDialog::Rejected;
    RunCommand([&] {
        TSearchEngine screen(parent);
        result = ExecModal(screen);
    });
    if (result == QDialog::Accepted) {
        // After OK, the search result is shown with the WHERE clause built from the shared
        // criteria when asked for; true either way.
        if (showResult)
            ShowSearchResult(parent, search::BuildSearchWhere());
        return true;
    }
    // The message needs all three: results not to be shown, OK on an empty list, and a clause no
    // different from the dossier's bare one.
    if (!showResult && result == TSearchEngine::Ignored &&
        search::BuildSearchWhere() == search::BareSearchWhere(base::globals().currentDossierId))
        base::dialogs().message(base::MessageKind::Error, QStringLiteral("Pas de critères sélectionnés."));
    return false;
}

} // namespace ui
