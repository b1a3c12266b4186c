/*
 * Holds the state and commands that the query and statistics builders share around a
 * QueryBuilderLists. Subclasses build their widgets and then call makeFieldTree, makeLists and
 * makeSortMenu; the rest of the code uses those models and buttons without checking them. Each
 * list command reads the current row, changes m_lists and calls showLists. showLists refills both
 * text models and runs the subclass's updateButtons, of which updateListButtons is the shared
 * part. editScript runs the dialog and passes the script through the subclass's setScript and
 * script.
 */
#include "ui/ScriptBuilder.h"

#include "models/FieldTreeModel.h"
#include "models/TextListModel.h"
#include "ui/ExpandingTreeView.h"
#include "ui/ModalDialogs.h"

#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>

namespace ui {

ScriptBuilder::ScriptBuilder(db::SqliteConnection& connection, int dossierId,
                             builders::QueryBuilderLists lists, QWidget* parent)
    : QDialog(parent), m_connection(connection), m_dossierId(dossierId), m_lists(std::move(lists)) {}

ScriptBuilder::~ScriptBuilder() = default;

// An empty script is not passed on, so the subclass keeps the start state it built. On any result
// but Accepted, title and script stay as they were.
bool ScriptBuilder::editScript(QString& title, QString& script) {
    Ed_Title->setText(title);
    if (!script.isEmpty())
        setScript(script);
    if (ExecModal(*this) != QDialog::Accepted)
        return false;
    title = Ed_Title->text();
    script = this->script();
    return true;
}

void ScriptBuilder::makeFieldTree(models::FieldTreeModel* fields) {
    m_fieldTree = fields;
    tree_Fields = NewExpandingTreeView(this, QStringLiteral("tree_Fields"), m_fieldTree);
}

// The selection model exists only after setModel has run, so the connect must follow it. Any move
// of the current row refreshes the buttons.
void ScriptBuilder::makeLists() {
    m_fieldTexts = new models::TextListModel(this);
    m_filterTexts = new models::TextListModel(this);
    const auto list = [this](const QString& name, models::TextListModel* texts) {
        auto* view = new QListView(this);
        view->setObjectName(name);
        view->setModel(texts);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
                [this] { updateButtons(); });
        return view;
    };
    lst_Fields = list(QStringLiteral("lst_Fields"), m_fieldTexts);
    lst_Filters = list(QStringLiteral("lst_Filters"), m_filterTexts);
}

// Btn_SortField must already exist. The menu pops up under the button's bottom-left corner.
void ScriptBuilder::makeSortMenu(const QString& ascending, const QString& descending) {
    Popup_SortField = new QMenu(this);
    Popup_SortField->setObjectName(QStringLiteral("Popup_SortField"));
    Popup_SortField_Ascending = Popup_SortField->addAction(ascending);
    Popup_SortField_Descending = Popup_SortField->addAction(descending);
    Popup_SortField_None = Popup_SortField->addAction(QStringLiteral("Annuler"));
    connect(Popup_SortField_Ascending, &QAction::triggered, this,
            [this] { sortField(builders::SortChoice::Ascending); });
    connect(Popup_SortField_Descending, &QAction::triggered, this,
            [this] { sortField(builders::SortChoice::Descending); });
    connect(Popup_SortField_None, &QAction::triggered, this,
            [this] { sortField(builders::SortChoice::None); });
    connect(Btn_SortField, &QPushButton::clicked, this, [this] {
        Popup_SortField->popup(Btn_SortField->mapToGlobal(QPoint(0, Btn_SortField->height())));
    });
}

int ScriptBuilder::fieldRow() const {
    const QModelIndex current = lst_Fields->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int ScriptBuilder::filterRow() const {
    const QModelIndex current = lst_Filters->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Resetting the texts can lose the current rows, so they are selected again by number. For
// example, with three fields, row 3 selects none, and the buttons then see -1.
void ScriptBuilder::showLists(int fieldRow, int filterRow) {
    m_fieldTexts->setTexts(m_lists.fieldTexts());
    m_filterTexts->setTexts(m_lists.filterTexts());
    if (fieldRow >= 0 && fieldRow < m_fieldTexts->rowCount())
        lst_Fields->setCurrentIndex(m_fieldTexts->index(fieldRow));
    if (filterRow >= 0 && filterRow < m_filterTexts->rowCount())
        lst_Filters->setCurrentIndex(m_filterTexts->index(filterRow));
    updateButtons();
}

// Add needs a tree node whose field line is not empty. The field commands need a current field. A
// filter row that is a link can only be toggled, and any other filter row can only be deleted.
void ScriptBuilder::updateListButtons() {
    const bool field = fieldRow() >= 0;
    Btn_AddField->setEnabled(!m_fieldTree->fieldLine(tree_Fields->currentIndex()).isEmpty());
    for (QPushButton* button : {Btn_DeleteField, Btn_AddFilter, Btn_SortField, Btn_TopField, Btn_BottomField})
        button->setEnabled(field);
    const int filter = filterRow();
    Btn_DeleteFilter->setEnabled(filter >= 0 && !m_lists.isLink(filter));
    Btn_AndOr->setEnabled(filter >= 0 && m_lists.isLink(filter));
}

void ScriptBuilder::deleteField() {
    const int row = fieldRow();
    if (row < 0)
        return;
    m_lists.removeField(row);
    // The old row may no longer exist, so both lists go back to their first row.
    showLists(0, 0);
}

void ScriptBuilder::sortField(builders::SortChoice choice) {
    const int row = fieldRow();
    if (row < 0)
        return;
    m_lists.sortField(row, choice);
    showLists(row, filterRow());
}

void ScriptBuilder::moveField(int by) {
    const int row = fieldRow();
    if (row < 0)
        return;
    // moveField returns the row where the field landed, so the selection follows the field.
    showLists(m_lists.moveField(row, by), filterRow());
}

void ScriptBuilder::deleteFilter() {
    const int row = filterRow();
    if (row < 0 || m_lists.isLink(row))
        return;
    m_lists.removeFilter(row);
    showLists(fieldRow(), 0);
}

void ScriptBuilder::toggleLink() {
    const int row = filterRow();
    if (row < 0 || !m_lists.isLink(row))
        return;
    m_lists.toggleLink(row);
    showLists(fieldRow(), row);
}

} // namespace ui
