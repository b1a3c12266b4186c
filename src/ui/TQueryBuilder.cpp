#include "ui/TQueryBuilder.h"

#include "builders/FieldTree.h"
#include "builders/QueryScript.h"
#include "models/FieldTreeModel.h"
#include "models/TextListModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TQueryFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

namespace {

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

TQueryBuilder::TQueryBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_dossierId(dossierId),
      m_definition(builders::DataBaseDefinition::load(builders::QueryDataBaseDefPath())) {
    setObjectName(QStringLiteral("QueryBuilder"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Création de requête"), Title);

    Lab_Title = new QLabel(QStringLiteral("Nom de la requête"), this);
    Lab_Title->setObjectName(QStringLiteral("Lab_Title"));
    Ed_Title = new QLineEdit(this);
    Ed_Title->setObjectName(QStringLiteral("Ed_Title"));
    Ed_Title->setMaxLength(255);
    Lab_Title->setBuddy(Ed_Title);

    m_fieldTree =
        new models::FieldTreeModel(builders::LoadFieldTree(builders::QueryFieldsTreeDefPath(),
                                                           QStringLiteral("Query"), connection, dossierId),
                                   {TreeImage(1), TreeImage(0), TreeImage(3)}, this);
    tree_Fields = new QTreeView(this);
    tree_Fields->setObjectName(QStringLiteral("tree_Fields"));
    tree_Fields->setModel(m_fieldTree);
    tree_Fields->header()->hide();
    tree_Fields->setMinimumSize(260, 320);
    connect(tree_Fields, &QTreeView::expanded, this,
            [this](const QModelIndex& i) { m_fieldTree->setExpanded(i, true); });
    connect(tree_Fields, &QTreeView::collapsed, this,
            [this](const QModelIndex& i) { m_fieldTree->setExpanded(i, false); });

    m_fieldTexts = new models::TextListModel(this);
    m_filterTexts = new models::TextListModel(this);
    lst_Fields = new QListView(this);
    lst_Fields->setObjectName(QStringLiteral("lst_Fields"));
    lst_Fields->setModel(m_fieldTexts);
    lst_Fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lst_Filters = new QListView(this);
    lst_Filters->setObjectName(QStringLiteral("lst_Filters"));
    lst_Filters->setModel(m_filterTexts);
    lst_Filters->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* grid = new QGridLayout;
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
    connect(tree_Fields, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!m_fieldTree->fieldLine(index).isEmpty())
            AddField();
    });
    connect(lst_Fields, &QListView::doubleClicked, this, [this] { AddFilter(); });
    connect(Ed_Title, &QLineEdit::textChanged, this, &TQueryBuilder::updateButtons);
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
    Btn_TopField->setIcon(ButtonIcon(QStringLiteral("prior")));
    Btn_BottomField->setIcon(ButtonIcon(QStringLiteral("next")));
    Popup_SortField = new QMenu(this);
    Popup_SortField->setObjectName(QStringLiteral("Popup_SortField"));
    Popup_SortField_Ascending = Popup_SortField->addAction(QStringLiteral("Croissant"));
    Popup_SortField_Descending = Popup_SortField->addAction(QStringLiteral("Décroissant"));
    Popup_SortField_None = Popup_SortField->addAction(QStringLiteral("Annuler"));
    for (QPushButton* button : {Btn_AddField, Btn_DeleteField, Btn_SortField, Btn_TopField, Btn_BottomField})
        column->addWidget(button);
    column->addStretch();
    connect(Btn_AddField, &QPushButton::clicked, this, &TQueryBuilder::AddField);
    connect(Btn_DeleteField, &QPushButton::clicked, this, &TQueryBuilder::DeleteField);
    connect(Btn_SortField, &QPushButton::clicked, this, [this] {
        Popup_SortField->popup(Btn_SortField->mapToGlobal(QPoint(0, Btn_SortField->height())));
    });
    connect(Popup_SortField_Ascending, &QAction::triggered, this,
            [this] { SortField(builders::SortChoice::Ascending); });
    connect(Popup_SortField_Descending, &QAction::triggered, this,
            [this] { SortField(builders::SortChoice::Descending); });
    connect(Popup_SortField_None, &QAction::triggered, this,
            [this] { SortField(builders::SortChoice::None); });
    connect(Btn_TopField, &QPushButton::clicked, this, [this] { MoveField(-1); });
    connect(Btn_BottomField, &QPushButton::clicked, this, [this] { MoveField(1); });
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
    connect(Btn_AddFilter, &QPushButton::clicked, this, &TQueryBuilder::AddFilter);
    connect(Btn_DeleteFilter, &QPushButton::clicked, this, &TQueryBuilder::DeleteFilter);
    connect(Btn_AndOr, &QPushButton::clicked, this, &TQueryBuilder::AndOr);
    return box;
}

void TQueryBuilder::setScript(const QString& text) {
    const builders::QueryScript script = builders::QueryScript::parse(text);
    m_lists.load(script.fields, script.filters);
    showLists(m_lists.fields().isEmpty() ? -1 : 0, m_lists.filters().isEmpty() ? -1 : 0);
}

QString TQueryBuilder::script() const {
    return builders::QueryScript{m_lists.fields(), m_lists.filters()}.text();
}

int TQueryBuilder::fieldRow() const {
    const QModelIndex current = lst_Fields->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TQueryBuilder::filterRow() const {
    const QModelIndex current = lst_Filters->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TQueryBuilder::showLists(int fieldRow, int filterRow) {
    m_fieldTexts->setTexts(m_lists.fieldTexts());
    m_filterTexts->setTexts(m_lists.filterTexts());
    connect(lst_Fields->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TQueryBuilder::updateButtons, Qt::UniqueConnection);
    connect(lst_Filters->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TQueryBuilder::updateButtons, Qt::UniqueConnection);
    if (fieldRow >= 0 && fieldRow < m_fieldTexts->rowCount())
        lst_Fields->setCurrentIndex(m_fieldTexts->index(fieldRow));
    if (filterRow >= 0 && filterRow < m_filterTexts->rowCount())
        lst_Filters->setCurrentIndex(m_filterTexts->index(filterRow));
    updateButtons();
}

void TQueryBuilder::updateButtons() {
    const bool field = fieldRow() >= 0;
    Btn_AddField->setEnabled(!m_fieldTree->fieldLine(tree_Fields->currentIndex()).isEmpty());
    for (QPushButton* button : {Btn_DeleteField, Btn_AddFilter, Btn_SortField, Btn_TopField, Btn_BottomField})
        button->setEnabled(field);
    const int filter = filterRow();
    Btn_DeleteFilter->setEnabled(filter >= 0 && !m_lists.isLink(filter));
    Btn_AndOr->setEnabled(filter >= 0 && m_lists.isLink(filter));
    Btn_Ok->setEnabled(!Ed_Title->text().isEmpty() && !m_lists.fields().isEmpty());
}

void TQueryBuilder::AddField() {
    const QString line = m_fieldTree->fieldLine(tree_Fields->currentIndex());
    if (line.isEmpty())
        return;
    m_lists.addField(line);
    showLists(int(m_lists.fields().size() - 1), filterRow());
}

void TQueryBuilder::DeleteField() {
    const int row = fieldRow();
    if (row < 0)
        return;
    m_lists.removeField(row);
    showLists(0, m_lists.filters().isEmpty() ? -1 : 0);
}

void TQueryBuilder::SortField(builders::SortChoice choice) {
    const int row = fieldRow();
    if (row < 0)
        return;
    m_lists.sortField(row, choice);
    showLists(row, filterRow());
}

void TQueryBuilder::MoveField(int by) {
    const int row = fieldRow();
    if (row < 0)
        return;
    showLists(m_lists.moveField(row, by), filterRow());
}

void TQueryBuilder::AddFilter() {
    const int row = fieldRow();
    if (row < 0)
        return;
    const QString fieldLine = m_lists.fields()[row];
    RunCommand([&] {
        TQueryFilter filter(fieldLine, m_definition, m_connection, m_dossierId, m_lists.words(), this);
        if (ExecModal(filter) != QDialog::Accepted)
            return;
        m_lists.addFilter(m_lists.filterLine(fieldLine, filter.Ed_Operator->text(), filter.Ed_Value->text()));
        showLists(row, int(m_lists.filters().size() - 1));
    });
}

void TQueryBuilder::DeleteFilter() {
    const int row = filterRow();
    if (row < 0 || m_lists.isLink(row))
        return;
    m_lists.removeFilter(row);
    showLists(fieldRow(), m_lists.filters().isEmpty() ? -1 : 0);
}

void TQueryBuilder::AndOr() {
    const int row = filterRow();
    if (row < 0 || !m_lists.isLink(row))
        return;
    m_lists.toggleLink(row);
    showLists(fieldRow(), row);
}

} // namespace ui
