/*
 * Shows the dossiers read from the database in a flat list and lets the user confirm one. fill
 * loads them through the main data module and selects the first. OK is enabled only while a row is
 * selected, and a double-click acts as OK. choose runs the dialog modally, then reads the Id and
 * name of the selection.
 */
#include "ui/TFileList.h"

#include "contracts/Dossiers.h"
#include "db/TDataModule1.h"
#include "models/DossierListModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

namespace {

QIcon folderIcon() {
    // Images 0 and 1 of the tree: the first as the item rests, the second once it is selected.
    QIcon icon;
    // Pixmaps at both 16 and 32 pixels let the view draw whichever size is nearest to what it
    // needs.
    for (const QSize size : {QSize(16, 16), QSize(32, 32)}) {
        icon.addPixmap(TreeImage(0).pixmap(size), QIcon::Normal);
        icon.addPixmap(TreeImage(1).pixmap(size), QIcon::Selected);
    }
    return icon;
}

} // namespace

TFileList::TFileList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FileList"));

    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Liste des dossiers"), Title);

    m_dossiers = new models::DossierListModel(this);
    m_dossiers->setIcon(folderIcon());
    Tree_Global = new QTreeView(this);
    Tree_Global->setObjectName(QStringLiteral("Tree_Global"));
    Tree_Global->setModel(m_dossiers);
    Tree_Global->setHeaderHidden(true);
    Tree_Global->setRootIsDecorated(false);
    Tree_Global->setUniformRowHeights(true);
    Tree_Global->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tree_Global->setMinimumSize(300, 260);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    AddResizeGrip(this, buttons);
    connect(Tree_Global->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TFileList::updateButtons);
    connect(Tree_Global, &QTreeView::doubleClicked, this, [this] {
        if (Btn_Ok->isEnabled())
            Btn_Ok->click();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Tree_Global, 1);
    layout->addLayout(buttons);

    fill();
    PrepareForm(this);
}

void TFileList::fill() {
    db::TDataModule1* module = db::dataModule1();
    // Without the data module the list stays empty.
    if (!module)
        return;
    m_dossiers->setDossiers(contracts::ListDossiers(module->connection()));
    // Selecting row 0 makes OK usable at once; with no dossiers nothing is selected, and
    // updateButtons leaves OK disabled.
    if (m_dossiers->rowCount() > 0)
        Tree_Global->setCurrentIndex(m_dossiers->index(0));
    updateButtons();
}

void TFileList::updateButtons() {
    Btn_Ok->setEnabled(Tree_Global->selectionModel()->hasSelection());
}

bool TFileList::selected(int& id, QString& name) const {
    const QModelIndexList rows = Tree_Global->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return false;
    id = rows.front().data(models::DossierListModel::IdRole).toInt();
    // The displayed text is taken as the name and cut to at most 255 characters.
    name = rows.front().data().toString().left(255);
    return true;
}

bool TFileList::choose(QWidget* parent, int& id, QString& name) {
    bool chosen = false;
    // chosen is true only when the dialog was accepted and a row was selected, and it stays false
    // if the lambda never reaches the assignment.
    RunCommand([&] {
        TFileList list(parent);
        chosen = ExecModal(list) == QDialog::Accepted && list.selected(id, name);
    });
    return chosen;
}

} // namespace ui
