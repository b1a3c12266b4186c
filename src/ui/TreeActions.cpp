/*
 * Connects the category and location menu items, and the contract editor's location request, to
 * the tree editors. Each editor runs inside the form's record command. The contract being edited
 * is posted first, then the editor runs modally. Afterwards the navigation tree is refreshed, the
 * contract dataset is reopened at its position, and the current contract is shown again.
 */
#include "ui/TreeActions.h"

#include "db/TDataModule1.h"
#include "ui/ContractEditor.h"
#include "ui/MainMenus.h"
#include "ui/ModalDialogs.h"
#include "ui/NavigationTree.h"
#include "ui/TMainForm.h"
#include "ui/TTree.h"
#include "ui/TTreeLocation.h"

#include <QAction>
#include <QLineEdit>

namespace ui {

TreeActions::TreeActions(TMainForm& form) : QObject(&form), m_form(form) {
    connect(form.menus->Popup_Parameters_Category, &QAction::triggered, this, [this] { EditCategories(); });
    connect(form.menus->Popup_Parameters_Location, &QAction::triggered, this, [this] { EditLocations(); });
    connect(form.editor, &ContractEditor::locationTreeRequested, this,
            [this](const QString& location) { EditLocations(location); });
}

void TreeActions::EditCategories() {
    m_form.RunRecordCommand([this] {
        db::TDataModule1* module = db::dataModule1();
        if (!module)
            return;
        db::PostIfEditing(module->Contract);
        TTree editor(&m_form);
        ExecModal(editor);
        afterEditor(editor.structureChanged(), QStringLiteral("category"));
    });
}

void TreeActions::EditLocations(const QString& locationPath) {
    m_form.RunRecordCommand([this, locationPath] {
        db::TDataModule1* module = db::dataModule1();
        if (!module)
            return;
        db::PostIfEditing(module->Contract);
        TTreeLocation editor(locationPath, &m_form);
        ExecModal(editor);
        afterEditor(editor.structureChanged(), QStringLiteral("location"));
    });
}

void TreeActions::afterEditor(bool structureChanged, const QString& kind) {
    // The tree is rebuilt only when a node was added; otherwise only the nodes of that kind are
    // recaptioned.
    if (structureChanged)
        m_form.Tree_Global->BuildNavigationTree();
    else
        m_form.Tree_Global->RecaptionNodes(kind);
    db::Dataset& contract = db::dataModule1()->Contract;
    if (contract.isOpen())
        db::ReopenKeepingPosition(contract);
    m_form.ShowCurrentContract();
}

} // namespace ui
