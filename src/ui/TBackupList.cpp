/*
 * Shows the data module's Backup dataset in a grid and lets the user purge it. The constructor
 * reopens that dataset and hands it to the model, and the destructor closes it again. purge closes
 * it around the deletion and reopens it whatever the outcome, so the grid is refilled and the
 * purge button is set again after each attempt.
 */
#include "ui/TBackupList.h"

#include "base/AppError.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "maintenance/BackupHistory.h"
#include "models/BackupHistoryModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/GridView.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

namespace {

db::Dataset& history() {
    return db::openDataModule1().Backup;
}

} // namespace

TBackupList::TBackupList(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BackupList"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Historique des sauvegardes"), Title);

    m_history = new models::BackupHistoryModel(this);
    Grid_Backup = NewGrid(this, QStringLiteral("Grid_Backup"), m_history);
    Grid_Backup->horizontalHeader()->setStretchLastSection(true);
    Grid_Backup->setAlternatingRowColors(true);
    QPalette colours = Grid_Backup->palette();
    colours.setColor(QPalette::Base, Qt::white);
    // Rows alternate between white and a light blue. The selection keeps its colours when the
    // window loses focus, because both colour groups are set.
    colours.setColor(QPalette::AlternateBase, QColor(0xE0, 0xF0, 0xFF));
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight, QColor(0x00, 0x00, 0x80));
        colours.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    Grid_Backup->setPalette(colours);
    Grid_Backup->setMinimumSize(380, 120);

    Btn_Delete = new QPushButton(QStringLiteral("Purger l'historique"), this);
    Btn_Delete->setObjectName(QStringLiteral("Btn_Delete"));
    Btn_Close = new QPushButton(QStringLiteral(" &Fermer"), this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    Btn_Close->setDefault(true);
    // purge throws on failure, so it runs inside RunCommand rather than directly in the slot.
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { RunCommand([this] { purge(); }); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Btn_Delete);
    buttons->addStretch(1);
    buttons->addWidget(Btn_Close);
    AddResizeGrip(this, buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Grid_Backup, 1);
    layout->addLayout(buttons);

    db::Dataset& rows = history();
    // Closing before opening forces a fresh read even when the dataset was left open elsewhere.
    rows.close();
    rows.open();
    m_history->setDataset(&rows);
    updateButtons();
    PrepareForm(this);
    setMinimumSize(400, 200);
}

TBackupList::~TBackupList() {
    // The module pointer can be null here, so the close is skipped when there is no module.
    if (db::TDataModule1* module = db::dataModule1())
        module->Backup.close();
}

void TBackupList::show(QWidget* parent) {
    RunCommand([parent] {
        // The dialog lives only for the modal run; when it goes out of scope its destructor closes
        // the Backup dataset.
        TBackupList dialog(parent);
        ExecModal(dialog);
    });
}

void TBackupList::purge() {
    if (!base::dialogs().confirm(base::GetText(QStringLiteral("BackupList"), QStringLiteral("Message1"),
                                               QStringLiteral("Désirez-vous purger l'historique des "
                                                              "sauvegardes ?"))))
        return;
    db::Dataset& rows = history();
    // The dataset is closed before the purge works on the table through its connection.
    rows.close();
    try {
        maintenance::PurgeBackupHistory(rows.connection());
    } catch (...) {
        rows.open();
        updateButtons();
        throw;
    }
    rows.open();
    updateButtons();
}

void TBackupList::updateButtons() {
    // Purging is offered only while the model has at least one row. After a purge that empties the
    // table, the button goes grey.
    Btn_Delete->setEnabled(m_history->rowCount() > 0);
}

} // namespace ui
