/*
 * Holds what the saved-entry viewer windows share: the tree view over a SavedTreeModel, its two
 * popup menus, the folder commands and a save dialog for exports. Subclasses call makeTreeView and
 * makeMenus while building and connect the menu actions themselves. They also supply selectNode
 * and updateStates, which the commands here call after changing the tree. Captions come from the
 * catalogue section given at construction, with French defaults.
 */
#include "ui/SavedTreeWindow.h"

#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "builders/SavedTree.h"
#include "models/SavedTreeModel.h"
#include "ui/ExpandingTreeView.h"
#include "ui/ModalDialogs.h"
#include "ui/TEnterStr.h"

#include <QFileDialog>
#include <QMenu>

namespace ui {

SavedTreeWindow::SavedTreeWindow(db::SqliteConnection& connection, int dossierId, const QString& section,
                                 QWidget* parent)
    : QDialog(parent), m_connection(connection), m_dossierId(dossierId), m_section(section) {}

SavedTreeWindow::~SavedTreeWindow() = default;

// Looks the key up in the window's catalogue section, falling back to the given French text.
QString SavedTreeWindow::text(const char* key, const char* french) const {
    return base::GetText(m_section, QLatin1String(key), QString::fromUtf8(french));
}

void SavedTreeWindow::makeTreeView(models::SavedTreeModel* tree) {
    m_tree = tree;
    tree_Query = NewExpandingTreeView(this, QStringLiteral("tree_Query"), m_tree);
    tree_Query->setDragDropMode(QAbstractItemView::DragDrop);
    tree_Query->setDefaultDropAction(Qt::CopyAction);
    tree_Query->setDragEnabled(true);
    tree_Query->setAcceptDrops(true);
    tree_Query->setDropIndicatorShown(true);
    // With no edit triggers, renaming goes only through editFolder's dialog. The custom menu
    // policy makes the view emit customContextMenuRequested for the subclass to answer.
    tree_Query->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_Query->setContextMenuPolicy(Qt::CustomContextMenu);
}

void SavedTreeWindow::makeMenus(const QString& addEntry) {
    const auto item = [](QMenu* menu, const char* name, const QString& caption) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    Popup_Tree = new QMenu(this);
    Popup_Tree->setObjectName(QStringLiteral("Popup_Tree"));
    Popup_Tree_AddFolder = item(Popup_Tree, "Popup_Tree_AddFolder", QStringLiteral("Ajouter un &dossier"));
    Popup_Tree_AddSubFolder =
        item(Popup_Tree, "Popup_Tree_AddSubFolder", QStringLiteral("Ajouter un sous-dossier"));
    Popup_Tree_AddRequest = item(Popup_Tree, "Popup_Tree_AddRequest", addEntry);
    Popup_Tree_Copy = item(Popup_Tree, "Popup_Tree_Copy", QStringLiteral("Dupliquer"));
    Popup_Tree_Edit = item(Popup_Tree, "Popup_Tree_Edit", QStringLiteral("&Modifier"));
    Popup_Tree_Delete = item(Popup_Tree, "Popup_Tree_Delete", QStringLiteral("&Supprimer"));

    Popup_Export = new QMenu(this);
    Popup_Export->setObjectName(QStringLiteral("Popup_Export"));
    Popup_Export_Text = item(Popup_Export, "Popup_Export_Text", QStringLiteral("&Fichier texte (.txt)"));
    Popup_Export_Html = item(Popup_Export, "Popup_Export_Html", QStringLiteral("Page web (.html)"));
}

void SavedTreeWindow::addFolder() {
    QString name;
    if (!TEnterStr::ask(this, text("String1", "Nom du dossier"), name))
        return;
    // An invalid parent index puts the folder at the top level; the new node then becomes the
    // current one.
    selectNode(m_tree->append({}, builders::SavedNodeType::Folder, 0, name));
}

void SavedTreeWindow::addSubFolder() {
    const QModelIndex parent = tree_Query->currentIndex();
    // Only a folder may receive a sub-folder; with anything else selected the command does
    // nothing.
    if (!m_tree->isFolder(parent))
        return;
    QString name;
    if (!TEnterStr::ask(this, text("String2", "Nom du sous-dossier"), name))
        return;
    const QModelIndex made = m_tree->append(parent, builders::SavedNodeType::Folder, 0, name);
    // The parent is expanded so the new sub-folder is visible when it is selected.
    tree_Query->expand(parent);
    selectNode(made);
}

bool SavedTreeWindow::editFolder(const QModelIndex& node) {
    if (!m_tree->isFolder(node))
        return false;
    QString name = m_tree->titleOf(node);
    // A node with a parent is a sub-folder, so it gets the sub-folder prompt.
    const QString label =
        node.parent().isValid() ? text("String2", "Nom du sous-dossier") : text("String1", "Nom du dossier");
    // Cancelling keeps the old name, but the result is still true because a folder was offered.
    if (TEnterStr::ask(this, label, name))
        m_tree->rename(node, name);
    return true;
}

void SavedTreeWindow::deleteNode() {
    const QModelIndex node = tree_Query->currentIndex();
    if (!node.isValid() || !base::dialogs().confirm(text("Message1", "Confirmez-vous la suppression ?")))
        return;
    m_tree->remove(node);
    // The command states are brought in step with the tree after the removal.
    updateStates();
}

QString SavedTreeWindow::askSavePath(const QString& name, const QString& title, const QString& filter,
                                     const QString& suffix) {
    // "Fichier text|*.txt;*.csv;" as Qt writes it: "Fichier text (*.txt *.csv)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    // Empty masks are dropped, so a trailing semicolon adds no blank pattern.
    const QStringList masks = parts.value(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QFileDialog dialog(this, title, QString(),
                       parts.value(0) + QStringLiteral(" (") + masks.join(QLatin1Char(' ')) +
                           QLatin1Char(')'));
    dialog.setObjectName(name);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog appends this suffix when the typed name has none.
    dialog.setDefaultSuffix(suffix);
    // A cancelled dialog, or one accepted with no file, gives an empty path.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace ui
