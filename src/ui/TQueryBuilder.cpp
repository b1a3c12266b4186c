/*
 * Composes a query in a dialog built on ScriptBuilder: the field catalogue tree on the left, and
 * on the right the chosen fields and the filters, each list with its own column of buttons. Fields
 * come from the tree, by button or by double-clicking a node that yields a field line. Filters are
 * made from the current field through a TQueryFilter dialog. Both lists live in m_lists: setScript
 * fills it from parsed text and script() turns it back into text. m_definition is read once and
 * handed to every filter dialog, and updateButtons enables OK only while a name is typed and at
 * least one field is chosen.
 */
#include "ui/TQueryBuilder.h"

#include "builders/FieldTree.h"
#include "builders/QueryScript.h"
#include "models/FieldTreeModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TQueryFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

namespace {

// The button is parented, so Qt deletes it with its parent, and its object name comes from a plain
// ASCII literal through QLatin1String.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// m_definition is loaded once in the initializer list, so every filter dialog this builder opens
// shares it instead of reading the file again.
TQueryBuilder::TQueryBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent)
    : ScriptBuilder(connection, dossierId, builders::QueryBuilderLists(), parent),
      m_definition(builders::DataBaseDefinition::load(builders::QueryDataBaseDefPath())) {
    setObjectName(QStringLiteral("QueryBuilder"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Création de requête"), Title);

    Lab_Title = new QLabel(QStringLiteral("Nom de la requête"), this);
    Lab_Title->setObjectName(QStringLiteral("Lab_Title"));
    Ed_Title = new QLineEdit(this);
    Ed_Title->setObjectName(QStringLiteral("Ed_Title"));
    Ed_Title->setMaxLength(255);
    Lab_Title->setBuddy(Ed_Title);

    // The model gets the catalogue for this dossier and three tree images; m_fieldTree->fieldLine
    // later maps a tree index to a field line, and an empty line marks a node that cannot be
    // added.
    makeFieldTree(
        new models::FieldTreeModel(builders::LoadFieldTree(builders::QueryFieldsTreeDefPath(),
                                                           QStringLiteral("Query"), connection, dossierId),
                                   {TreeImage(1), TreeImage(0), TreeImage(3)}, this));
    tree_Fields->setMinimumSize(260, 320);
    // The grid below places lst_Fields and lst_Filters, so the lists have to be made before it.
    makeLists();

    auto* grid = new QGridLayout;
    // The tree spans both grid rows, and only columns 0 and 2 stretch, so the tree and the lists
    // share extra width while the button columns keep their size.
    grid->addWidget(tree_Fields, 0, 0, 2, 1);
    grid->addWidget(makeFieldButtons(), 0, 1);
    grid->addWidget(lst_Fields, 0, 2);
    grid->addWidget(makeFilterButtons(), 1, 1);
    grid->addWidget(lst_Filters, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(Lab_Title);
    titleRow->addWidget(Ed_Title, 1);
    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(titleRow);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);

    connect(tree_Fields->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TQueryBuilder::updateButtons);
    // Only nodes that yield a field line are added; double-clicks on any other node are left to
    // the view.
    connect(tree_Fields, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!m_fieldTree->fieldLine(index).isEmpty())
            addField();
    });
    // Double-clicking a chosen field opens the filter dialog for it, as the add-filter button
    // does.
    connect(lst_Fields, &QListView::doubleClicked, this, [this] { addFilter(); });
    connect(Ed_Title, &QLineEdit::textChanged, this, &TQueryBuilder::updateButtons);
    // Starts with no current row in either list; setScript later selects the first rows of the
    // loaded script.
    showLists(-1, -1);
    PrepareForm(this);
}

TQueryBuilder::~TQueryBuilder() = default;

QWidget* TQueryBuilder::makeFieldButtons() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    Btn_AddField = makeButton(box, "Btn_AddField", QStringLiteral("Ajouter un champ"));
    Btn_DeleteField = makeButton(box, "Btn_DeleteField", QStringLiteral("Retirer un champ"));
    Btn_SortField = makeButton(box, "Btn_SortField", QStringLiteral("Appliquer un tri"));
    Btn_TopField = makeButton(box, "Btn_TopField", QStringLiteral("Monter"));
    Btn_BottomField = makeButton(box, "Btn_BottomField", QStringLiteral("Descendre"));
    Btn_TopField->setIcon(ButtonIcon(QStringLiteral("inc")));
    Btn_BottomField->setIcon(ButtonIcon(QStringLiteral("dec")));
    makeSortMenu(QStringLiteral("Croissant"), QStringLiteral("Décroissant"));
    for (QPushButton* button : {Btn_AddField, Btn_DeleteField, Btn_SortField, Btn_TopField, Btn_BottomField})
        column->addWidget(button);
    column->addStretch();
    connect(Btn_AddField, &QPushButton::clicked, this, &TQueryBuilder::addField);
    connect(Btn_DeleteField, &QPushButton::clicked, this, &TQueryBuilder::deleteField);
    connect(Btn_TopField, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(Btn_BottomField, &QPushButton::clicked, this, [this] { moveField(1); });
    return box;
}

QWidget* TQueryBuilder::makeFilterButtons() {
    auto* box = new QWidget(this);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    Btn_AddFilter = makeButton(box, "Btn_AddFilter", QStringLiteral("Ajouter un filtre"));
    Btn_DeleteFilter = makeButton(box, "Btn_DeleteFilter", QStringLiteral("Retirer un filtre"));
    Btn_AndOr = makeButton(box, "Btn_AndOr", QStringLiteral("ET/OU"));
    for (QPushButton* button : {Btn_AddFilter, Btn_DeleteFilter, Btn_AndOr})
        column->addWidget(button);
    column->addStretch();
    connect(Btn_AddFilter, &QPushButton::clicked, this, &TQueryBuilder::addFilter);
    connect(Btn_DeleteFilter, &QPushButton::clicked, this, &TQueryBuilder::deleteFilter);
    connect(Btn_AndOr, &QPushButton::clicked, this, &TQueryBuilder::toggleLink);
    return box;
}

// Empty lists get row -1 and others row 0, so a script with three fields and no filters ends in
// showLists(0, -1).
void TQueryBuilder::setScript(const QString& text) {
    const builders::QueryScript script = builders::QueryScript::parse(text);
    m_lists.load(script.fields, script.filters);
    showLists(m_lists.fields().isEmpty() ? -1 : 0, m_lists.filters().isEmpty() ? -1 : 0);
}

// Rebuilds the text from the current lists, so setScript followed by script() passes through
// QueryScript both ways.
QString TQueryBuilder::script() const {
    return builders::QueryScript{m_lists.fields(), m_lists.filters()}.text();
}

// Filters are optional for OK: a name of "Ventes" with no fields keeps OK disabled, and one field
// is enough to enable it.
void TQueryBuilder::updateButtons() {
    updateListButtons();
    Btn_Ok->setEnabled(!Ed_Title->text().isEmpty() && !m_lists.fields().isEmpty());
}

void TQueryBuilder::addField() {
    const QString line = m_fieldTree->fieldLine(tree_Fields->currentIndex());
    if (line.isEmpty())
        return;
    m_lists.addField(line);
    // The new field is selected as the last row while the filter row is kept; with two fields
    // already listed, the new one is row 2.
    showLists(int(m_lists.fields().size() - 1), filterRow());
}

void TQueryBuilder::addFilter() {
    // A filter is always built on the current field, so nothing happens while no field row is
    // selected.
    const int row = fieldRow();
    if (row < 0)
        return;
    const QString fieldLine = m_lists.fields()[row];
    RunCommand([&] {
        TQueryFilter filter(fieldLine, m_definition, m_connection, m_dossierId, m_lists.words(), this);
        if (ExecModal(filter) != QDialog::Accepted)
            return;
        // The filter line joins the field line with the operator and value read back from the
        // accepted dialog; with one filter listed, the new one becomes row 1 while the field row
        // is kept.
        m_lists.addFilter(m_lists.filterLine(fieldLine, filter.Ed_Operator->text(), filter.Ed_Value->text()));
        showLists(row, int(m_lists.filters().size() - 1));
    });
}

} // namespace ui
