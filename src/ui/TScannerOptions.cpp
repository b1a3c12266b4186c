/*
 * Builds the dialog that shows a scanner's settings before a scan: a title bar, the device's
 * product name and a table over a ScannerOptionsModel bound to that device, whose cells are edited
 * through ScannerChoiceDelegate. Values the model refuses are reported in an error message. The
 * static edit method runs the dialog modally and reports whether OK was pressed.
 */
#include "ui/TScannerOptions.h"

#include "base/UserDialogs.h"
#include "imaging/ScannerDevice.h"
#include "models/ScannerOptionsModel.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/ScannerChoiceDelegate.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace ui {

TScannerOptions::TScannerOptions(imaging::ScannerDevice& device, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ScannerOptions"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Réglages du scanner"), Title);
    Lab_Scanner = new QLabel(QStringLiteral("Scanner : %1").arg(device.productName()), this);
    Lab_Scanner->setObjectName(QStringLiteral("Lab_Scanner"));

    Model = new models::ScannerOptionsModel(device, this);
    // A refused value only raises an error message; the dialog stays open for another choice.
    connect(Model, &models::ScannerOptionsModel::valueRefused, this,
            [](const QString& message) { base::dialogs().message(base::MessageKind::Error, message); });
    Grid_Options = new QTableView(this);
    Grid_Options->setObjectName(QStringLiteral("Grid_Options"));
    Grid_Options->setModel(Model);
    Grid_Options->setItemDelegate(new ScannerChoiceDelegate(Grid_Options));
    Grid_Options->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid_Options->setSelectionMode(QAbstractItemView::SingleSelection);
    // Any trigger, such as a click, a key or a change of current cell, opens the cell's editor, so
    // no double click is needed.
    Grid_Options->setEditTriggers(QAbstractItemView::AllEditTriggers);
    Grid_Options->verticalHeader()->hide();
    // The title column is sized to its contents and the last column takes the remaining width.
    Grid_Options->horizontalHeader()->setSectionResizeMode(models::ScannerOptionsModel::TitleColumn,
                                                           QHeaderView::ResizeToContents);
    Grid_Options->horizontalHeader()->setStretchLastSection(true);
    Grid_Options->setMinimumSize(480, 320);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    Btn_Ok->setToolTip(QStringLiteral("Numériser avec ces réglages"));
    AddResizeGrip(this, buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Lab_Scanner);
    layout->addWidget(Grid_Options, 1);
    layout->addLayout(buttons);
    PrepareForm(this);
}

// The dialog lives on the stack for this call only; true only for Accepted, so Cancel or closing
// the window both give false.
bool TScannerOptions::edit(imaging::ScannerDevice& device, QWidget* parent) {
    TScannerOptions dialog(device, parent);
    return ExecModal(dialog) == QDialog::Accepted;
}

} // namespace ui
