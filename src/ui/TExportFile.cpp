/*
 * Runs the text export dialog: two string-list models split the catalogue's field labels into
 * those still available and those chosen for export. Adding and removing move one label between
 * the lists and re-sort the list that receives it; the up and down buttons reorder only the export
 * list, whose order is what exportLabels hands to the script writer and to ExportContracts.
 * Scripts (.xpt) replace the export list from a file or save it. updateButtons runs after every
 * change and on each selection change, tying add, remove, OK and Save to a current selection.
 */
#include "ui/TExportFile.h"

#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "exchange/ExportCatalogue.h"
#include "exchange/ExportContracts.h"
#include "exchange/ExportScript.h"
#include "search/TSearchCriteria.h"
#include "ui/CommandBoundary.h"
#include "ui/ExchangeDialogs.h"
#include "ui/ExchangeLists.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/SeparatorBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

namespace ui {

namespace {

const QString Section = QStringLiteral("ExportFile");

// Every key is read from the "ExportFile" section, with the French default given at the call.
QString text(const char* key, const QString& byDefault) {
    return base::GetText(Section, QString::fromLatin1(key), byDefault);
}

// The connection of the main data module, which the windows share.
db::SqliteConnection& connection() {
    return db::dataModule1()->connection();
}

// Rebuilt on each call from the current dossier, so the constructor and openScript both see the
// fields as they are at that moment.
QList<exchange::ExportField> catalogue() {
    return exchange::ExportCatalogue(connection(), base::globals().currentDossierId);
}

} // namespace

TExportFile::TExportFile(QWidget* parent)
    : ExchangeDialog(parent, QStringLiteral("ExportFile"), QStringLiteral("  Exportation au format texte")) {
    buildControls();
    layOut();
    PrepareForm(this);

    // The available list starts with every catalogue label and the export list empty; row 0 is
    // selected so the add button is usable at once.
    QStringList available = exchange::LabelsOf(catalogue());
    SortFrench(available);
    setLists(available, {});
    SelectRow(ListBox_DBFields, 0);
    const int dossier = base::globals().currentDossierId;
    // The selection option is offered only when the search's WHERE clause differs from the bare
    // one for the current dossier, that is when the search adds criteria of its own.
    Check_Partial->setEnabled(search::BuildSearchWhere() != search::BareSearchWhere(dossier));
    updateButtons();
}

void TExportFile::buildControls() {
    m_available = new QStringListModel(this);
    m_exported = new QStringListModel(this);
    ListBox_DBFields = NewLabelList(this, "ListBox_DBFields", m_available);
    ListBox_ExportFields = NewLabelList(this, "ListBox_ExportFields", m_exported);
    for (QListView* list : {ListBox_DBFields, ListBox_ExportFields})
        list->setMinimumSize(230, 260);
    Btn_Add_ExportField = NewPlainButton(this, "Btn_Add_ExportField", QStringLiteral(">"));
    Btn_Del_ExportField = NewPlainButton(this, "Btn_Del_ExportField", QStringLiteral("<"));
    Btn_TopField = NewPlainButton(this, "Btn_TopField", QStringLiteral("Monter"));
    Btn_BottomField = NewPlainButton(this, "Btn_BottomField", QStringLiteral("Descendre"));
    makeSeparator(this, Section);
    Check_Partial = new QCheckBox(QStringLiteral("Prendre en compte les critères de sélection"), this);
    Check_Partial->setObjectName(QStringLiteral("Check_Partial"));
    Btn_Open = NewPlainButton(this, "Btn_Open", QStringLiteral("Ouvrir"));
    Btn_Save = NewPlainButton(this, "Btn_Save", QStringLiteral("Enregistrer"));

    connect(Btn_Add_ExportField, &QPushButton::clicked, this, [this] { RunCommand([this] { addField(); }); });
    connect(Btn_Del_ExportField, &QPushButton::clicked, this,
            [this] { RunCommand([this] { removeField(); }); });
    // A double-click does what the arrow button does, but only while that button is enabled, so it
    // follows the same selection rule as updateButtons.
    connect(ListBox_DBFields, &QListView::doubleClicked, this, [this] {
        if (Btn_Add_ExportField->isEnabled())
            RunCommand([this] { addField(); });
    });
    connect(ListBox_ExportFields, &QListView::doubleClicked, this, [this] {
        if (Btn_Del_ExportField->isEnabled())
            RunCommand([this] { removeField(); });
    });
    connect(Btn_TopField, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(Btn_BottomField, &QPushButton::clicked, this, [this] { moveField(1); });
    connect(Btn_Open, &QPushButton::clicked, this, [this] { RunCommand([this] { openScript(); }); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { RunCommand([this] { saveScript(); }); });
    // A selection change in either list re-evaluates all four selection-bound buttons.
    connect(ListBox_DBFields->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TExportFile::updateButtons);
    connect(ListBox_ExportFields->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TExportFile::updateButtons);
}

void TExportFile::layOut() {
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Liste des champs disponibles"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Liste des champs à exporter"), this), 0, 2);
    lists->addWidget(ListBox_DBFields, 1, 0);
    auto* moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(Btn_Add_ExportField);
    moves->addWidget(Btn_Del_ExportField);
    moves->addSpacing(12);
    moves->addWidget(Btn_TopField);
    moves->addWidget(Btn_BottomField);
    moves->addStretch(1);
    lists->addLayout(moves, 1, 1);
    lists->addWidget(ListBox_ExportFields, 1, 2);

    auto* body = new QVBoxLayout;
    body->addLayout(lists, 1);
    body->addLayout(m_separator->labelledRow());
    body->addWidget(Check_Partial);
    // exportFile is the bottom row's action; it closes the dialog itself once an export has run.
    body->addLayout(makeBottomRow(Btn_Open, Btn_Save, [this] { exportFile(); }));
    layOutBody(body);
}

QStringList TExportFile::exportLabels() const {
    return m_exported->stringList();
}

void TExportFile::setLists(const QStringList& available, const QStringList& exported) {
    m_available->setStringList(available);
    m_exported->setStringList(exported);
}

void TExportFile::addField() {
    // A negative row means nothing is selected in the available list, and nothing moves.
    const int row = SelectedRow(ListBox_DBFields);
    if (row < 0)
        return;
    QStringList available = m_available->stringList();
    QStringList exported = m_exported->stringList();
    // takeAt removes the label from the available list, so no label is ever in both lists.
    exported << available.takeAt(row);
    // Sorting here places the new label alphabetically and undoes any order set earlier with
    // Monter and Descendre.
    SortFrench(exported);
    setLists(available, exported);
    // Selecting the same index picks the label that followed the moved one, so repeated clicks
    // move successive labels.
    SelectRow(ListBox_DBFields, row);
    SelectRow(ListBox_ExportFields, int(exported.size()) - 1);
    updateButtons();
}

void TExportFile::removeField() {
    const int row = SelectedRow(ListBox_ExportFields);
    if (row < 0)
        return;
    QStringList available = m_available->stringList();
    QStringList exported = m_exported->stringList();
    // The label goes back into the available list and that list is re-sorted; the export list
    // keeps its remaining order.
    available << exported.takeAt(row);
    SortFrench(available);
    setLists(available, exported);
    SelectRow(ListBox_ExportFields, row);
    // The available list was re-sorted, so its first row is selected rather than the returned
    // label's new position.
    SelectRow(ListBox_DBFields, 0);
    updateButtons();
}

// offset is -1 for Monter and +1 for Descendre; for example, row 0 with -1 gives target -1 and
// nothing moves, as does the last row with +1.
void TExportFile::moveField(int offset) {
    const int row = SelectedRow(ListBox_ExportFields);
    QStringList exported = m_exported->stringList();
    const int target = row + offset;
    if (row < 0 || target < 0 || target >= exported.size())
        return;
    // No sort follows, so this is how a non-alphabetical order is set, and exportLabels returns
    // the list in exactly this order.
    exported.move(row, target);
    m_exported->setStringList(exported);
    SelectRow(ListBox_ExportFields, target);
    updateButtons();
}

void TExportFile::openScript() {
    const QString path =
        AskExchangeFile(this, {QStringLiteral("OpenDialog"),
                               text("String8", QStringLiteral("Charger un script d'exportation")),
                               text("String10", QStringLiteral("Script d'exportation|*.xpt")),
                               QStringLiteral("xpt"), QStringLiteral("*.xpt"), false});
    if (path.isEmpty())
        return;
    const QList<exchange::ExportField> fields = catalogue();
    // Lines that name no field are left out: the export could not write them.
    QStringList exported = exchange::ResolveScriptLabels(fields, exchange::ReadExportScript(path));
    // The script's own line order is not kept: the resolved labels are sorted like any addition.
    SortFrench(exported);
    QStringList available = exchange::LabelsOf(fields);
    // Each resolved label is taken out of the catalogue labels so the two lists stay disjoint.
    for (const QString& label : exported)
        available.removeOne(label);
    SortFrench(available);
    setLists(available, exported);
    SelectRow(ListBox_ExportFields, 0);
    SelectRow(ListBox_DBFields, 0);
    updateButtons();
}

void TExportFile::saveScript() {
    const QString path =
        AskExchangeFile(this, {QStringLiteral("SaveDialog"),
                               text("String9", QStringLiteral("Sauvegarder le script d'exportation")),
                               text("String10", QStringLiteral("Script d'exportation|*.xpt")),
                               QStringLiteral("xpt"), QStringLiteral("*.xpt"), true});
    // An empty path means the file dialog was cancelled and nothing is written.
    if (!path.isEmpty())
        exchange::WriteExportScript(path, exportLabels());
}

void TExportFile::exportFile() {
    const QString path = AskExchangeFile(
        this, {QStringLiteral("SaveDialog"), text("String6", QStringLiteral("Exportation au format texte")),
               text("String7", QStringLiteral("Fichier texte (TXT)|*.txt;|Fichier texte (CSV)|*.csv;")),
               QStringLiteral("txt"), QStringLiteral("*.txt"), true});
    if (path.isEmpty())
        return;
    // A disabled checkbox counts as unchecked even if ticked, since the option was judged
    // meaningless when the dialog opened; the export then gets an empty WHERE string.
    const bool partial = Check_Partial->isEnabled() && Check_Partial->isChecked();
    WaitBoxProgress progress;
    const exchange::ExportResult result =
        exchange::ExportContracts(connection(), base::globals().currentDossierId, exportLabels(), separator(),
                                  partial ? search::BuildSearchWhere() : QString(), path, &progress);
    // A warning is shown instead of information when the result reports any replaced value
    // (replacedValues > 0).
    base::dialogs().message(result.replacedValues > 0 ? base::MessageKind::Warning
                                                      : base::MessageKind::Information,
                            exchange::ExportEndMessage(result));
    // The dialog closes after any export that ran, whatever the result's counts.
    accept();
}

void TExportFile::updateButtons() {
    // OK and Save depend on a selected row in the export list, not just on that list being
    // non-empty.
    const bool available = SelectedRow(ListBox_DBFields) >= 0;
    const bool exported = SelectedRow(ListBox_ExportFields) >= 0;
    Btn_Add_ExportField->setEnabled(available);
    Btn_Del_ExportField->setEnabled(exported);
    Btn_Ok->setEnabled(exported);
    Btn_Save->setEnabled(exported);
}

void ExportTextFile(QWidget* parent) {
    TExportFile dialog(parent);
    ExecModal(dialog);
}

} // namespace ui
