/*
 * A two-page wizard that imports contracts from a delimited text file. On the first page the file
 * text is split into records with the chosen separator and shown both raw and as a grid. On the
 * second page the fields of the first record, taken as column names, are bound to the contract
 * labels of the current dossier. m_records, filled by separatorChanged, feeds both pages and the
 * import. Three string list models hold the unbound columns, the unbound labels and the links;
 * each link is kept as text and parsed back with LinkOfText when it is unbound or imported.
 */
#include "ui/TImportFile.h"

#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "contracts/CustomLabels.h"
#include "db/TDataModule1.h"
#include "exchange/DelimitedText.h"
#include "exchange/ImportCatalogue.h"
#include "exchange/ImportContracts.h"
#include "exchange/ImportFileText.h"
#include "exchange/RecordMending.h"
#include "models/ImportPreviewModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/ExchangeDialogs.h"
#include "ui/ExchangeLists.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/SeparatorBox.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace ui {

namespace {

// Every text this wizard looks up lives in this catalogue section; the French strings are the
// defaults when the catalogue has no entry.
const QString Section = QStringLiteral("ImportFile");

QString text(const char* key, const QString& byDefault) {
    return base::GetText(Section, QString::fromLatin1(key), byDefault);
}

QLabel* newLabel(QWidget* parent, const char* name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// maxLength caps what the user can type; the prefix and suffix fields use 10.
QLineEdit* newEdit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// The connection of the main data module, which the windows share.
db::SqliteConnection& connection() {
    return db::dataModule1()->connection();
}

} // namespace

// The models come first because both pages bind their lists to them. separatorChanged runs last
// because its updateButtons touches the buttons of both pages and of the bottom row that layOut
// makes.
TImportFile::TImportFile(const QString& path, const QString& fileText, QWidget* parent)
    : ExchangeDialog(parent, QStringLiteral("ImportFile"),
                     QStringLiteral("  Importation d'un fichier texte")),
      m_path(path), m_text(fileText) {
    m_lines = new QStringListModel(this);
    m_preview = new models::ImportPreviewModel(this);
    m_sources = new QStringListModel(this);
    m_destinations = new QStringListModel(this);
    m_links = new QStringListModel(this);
    Pages = new QStackedWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    Pages->addWidget(buildFirstPage());
    Pages->addWidget(buildSecondPage());
    layOut();
    PrepareForm(this);
    separatorChanged();
}

QWidget* TImportFile::buildFirstPage() {
    auto* page = new QWidget(this);
    Lab_Info1 =
        newLabel(page, "Lab_Info1",
                 QStringLiteral("Choisissez le séparateur des champs du fichier : l'aperçu formaté montre "
                                "les colonnes qu'il donne."));
    Lab_Info1->setWordWrap(true);
    makeSeparator(page, Section);
    // Every change of separator re-splits the whole text, so the records and the preview always
    // follow the separator shown.
    connect(m_separator, &SeparatorBox::changed, this,
            [this] { RunCommand([this] { separatorChanged(); }); });
    Lab_FormatFile = newLabel(page, "Lab_FormatFile", QString());
    List_ImportFile = NewLabelList(page, "List_ImportFile", m_lines);
    Lab_ImportFile = newLabel(page, "Lab_ImportFile", QString());
    Grid_ImportFile = new QTableView(page);
    Grid_ImportFile->setObjectName(QStringLiteral("Grid_ImportFile"));
    Grid_ImportFile->setModel(m_preview);
    Grid_ImportFile->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid_ImportFile->horizontalHeader()->hide();
    Grid_ImportFile->verticalHeader()->hide();
    Grid_ImportFile->horizontalHeader()->setDefaultSectionSize(120);
    Grid_ImportFile->verticalHeader()->setDefaultSectionSize(20);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Lab_Info1);
    layout->addLayout(m_separator->labelledRow());
    layout->addWidget(Lab_FormatFile);
    layout->addWidget(List_ImportFile, 1);
    layout->addWidget(Lab_ImportFile);
    layout->addWidget(Grid_ImportFile, 2);
    return page;
}

QWidget* TImportFile::buildSecondPage() {
    auto* page = new QWidget(this);
    Lab_Info2 = newLabel(page, "Lab_Info2",
                         QStringLiteral("Liez chaque colonne à importer à un champ des contrats."));
    Lab_Info2->setWordWrap(true);
    SourceFieldlist = NewLabelList(page, "SourceFieldlist", m_sources);
    DestinationFieldlist = NewLabelList(page, "DestinationFieldlist", m_destinations);
    LinkList = NewLabelList(page, "LinkList", m_links);
    Btn_Add = NewPlainButton(page, "Btn_Add", QStringLiteral("<< Lier >>"));
    Btn_Delete = NewPlainButton(page, "Btn_Delete", QStringLiteral("Supprimer"));
    Btn_DeleteAll = NewPlainButton(page, "Btn_DeleteAll", QStringLiteral("Effacer"));
    Check_Code = new QCheckBox(QStringLiteral("Numérotation auto. du code"), page);
    Check_Code->setObjectName(QStringLiteral("Check_Code"));
    Ed_Prefix = newEdit(page, "Ed_Prefix", 10);
    Ed_Sufix = newEdit(page, "Ed_Sufix", 10);
    Ed_Code = new QSpinBox(page);
    Ed_Code->setObjectName(QStringLiteral("Ed_Code"));
    // This is the start of the automatic code numbering; it is passed with the prefix, suffix and
    // tick as import options.
    Ed_Code->setRange(0, 999999);
    Ed_Code->setValue(0);

    // Any change of selection in the three lists re-evaluates which link buttons are enabled.
    for (QListView* list : {SourceFieldlist, DestinationFieldlist, LinkList})
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &TImportFile::updateButtons);
    connect(Btn_Add, &QPushButton::clicked, this, [this] { RunCommand([this] { bind(); }); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { RunCommand([this] { unbind(); }); });
    connect(Btn_DeleteAll, &QPushButton::clicked, this, [this] { RunCommand([this] { unbindAll(); }); });

    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Liste des colonnes à importer"), page), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Liste des champs disponibles"), page), 0, 1);
    lists->addWidget(SourceFieldlist, 1, 0);
    lists->addWidget(DestinationFieldlist, 1, 1);
    auto* linkButtons = new QHBoxLayout;
    linkButtons->addWidget(Btn_Add);
    linkButtons->addStretch(1);
    linkButtons->addWidget(Btn_Delete);
    linkButtons->addWidget(Btn_DeleteAll);
    lists->addLayout(linkButtons, 2, 0, 1, 2);
    lists->addWidget(new QLabel(QStringLiteral("Liste des champs liés pour l'importation"), page), 3, 0, 1,
                     2);
    lists->addWidget(LinkList, 4, 0, 1, 2);
    auto* code = new QHBoxLayout;
    code->addWidget(Check_Code);
    code->addWidget(new QLabel(QStringLiteral("Préfixe"), page));
    code->addWidget(Ed_Prefix);
    code->addWidget(new QLabel(QStringLiteral("Départ"), page));
    code->addWidget(Ed_Code);
    code->addWidget(new QLabel(QStringLiteral("Suffixe"), page));
    code->addWidget(Ed_Sufix);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(Lab_Info2);
    layout->addLayout(lists, 1);
    layout->addLayout(code);
    return page;
}

void TImportFile::layOut() {
    Btn_Prior = NewPlainButton(this, "Btn_Prior", QStringLiteral(" Précédent"));
    Btn_Next = NewPlainButton(this, "Btn_Next", QStringLiteral("Suivant"));
    // The action given to the bottom row is importFile; Next and the link buttons run through
    // RunCommand.
    auto* bottom = makeBottomRow(Btn_Prior, Btn_Next, [this] { importFile(); });
    connect(Btn_Next, &QPushButton::clicked, this, [this] { RunCommand([this] { next(); }); });
    connect(Btn_Prior, &QPushButton::clicked, this, [this] { prior(); });

    auto* body = new QVBoxLayout;
    body->addWidget(Pages, 1);
    body->addLayout(bottom);
    layOutBody(body);
    ResizeWithinScreen(this, 760, 560);
}

// Pages are counted from 1: 1 is the separator page and 2 the binding page.
int TImportFile::page() const {
    return Pages->currentIndex() + 1;
}

// Rebuilds everything from the raw text: the records, mended in place with the same separator, the
// raw list, and the grid with one row of fields per record. The count leaves out the first record,
// the line of column names: 11 records show 10, and an empty file shows 0 rather than -1.
void TImportFile::separatorChanged() {
    m_records = exchange::SplitRecords(m_text, separator());
    exchange::MendRecords(m_records, separator());
    m_lines->setStringList(m_records);
    QList<QStringList> rows;
    rows.reserve(m_records.size());
    for (const QString& record : m_records)
        rows.append(exchange::SplitFields(record, separator()));
    m_preview->setRows(std::move(rows));
    Lab_ImportFile->setText(
        text("String6",
             QStringLiteral("Aperçu du fichier formaté avec le séparateur sélectionné (%1 Enregistrements)"))
            .arg(std::max<qsizetype>(m_records.size() - 1, 0)));
    Lab_FormatFile->setText(text("String7", QStringLiteral("Aperçu du fichier texte (%1)")).arg(m_path));
    updateButtons();
}

// The labels are read from the database at each call, for the dossier that is current then.
QStringList TImportFile::destinationLabels() const {
    return exchange::ImportDestinationLabels(
        contracts::LoadCustomLabels(connection(), base::globals().currentDossierId));
}

// Rebuilds the second page from scratch, so going back and forward again discards manual bindings.
// Column names are the fields of the first record; AutoBind sees them in file order, and they are
// sorted only afterwards for display.
void TImportFile::next() {
    QStringList sources =
        m_records.isEmpty() ? QStringList() : exchange::SplitFields(m_records.first(), separator());
    QStringList destinations = destinationLabels();
    const QList<exchange::ImportLink> links = exchange::AutoBind(sources, destinations);
    QStringList linkTexts;
    for (const exchange::ImportLink& link : links)
        linkTexts << exchange::LinkText(link);
    SortFrench(sources);
    m_sources->setStringList(sources);
    m_destinations->setStringList(destinations);
    m_links->setStringList(linkTexts);
    Pages->setCurrentIndex(1);
    // Row 0 is selected in each list, so a first binding needs no click.
    for (QListView* list : {SourceFieldlist, DestinationFieldlist, LinkList})
        SelectRow(list, 0);
    updateButtons();
}

void TImportFile::prior() {
    Pages->setCurrentIndex(0);
    updateButtons();
}

// Both chosen entries leave their lists, so each column and each label belongs to at most one
// link. The link pairs the label taken from the destinations with the column taken from the
// sources; unbindRow returns link.column to the sources and link.label to the destinations.
void TImportFile::bind() {
    const int source = SelectedRow(SourceFieldlist);
    const int destination = SelectedRow(DestinationFieldlist);
    if (source < 0 || destination < 0)
        return;
    QStringList sources = m_sources->stringList();
    QStringList destinations = m_destinations->stringList();
    QStringList links = m_links->stringList();
    links << exchange::LinkText({destinations.takeAt(destination), sources.takeAt(source)});
    m_sources->setStringList(sources);
    m_destinations->setStringList(destinations);
    m_links->setStringList(links);
    for (QListView* list : {SourceFieldlist, DestinationFieldlist, LinkList})
        SelectRow(list, 0);
    updateButtons();
}

// row must be a valid index of m_links. The column goes back in French order, while the label is
// appended at the end of the destinations.
void TImportFile::unbindRow(int row) {
    QStringList links = m_links->stringList();
    const exchange::ImportLink link = exchange::LinkOfText(links.takeAt(row));
    QStringList sources = m_sources->stringList();
    sources << link.column;
    SortFrench(sources);
    QStringList destinations = m_destinations->stringList();
    destinations << link.label;
    m_sources->setStringList(sources);
    m_destinations->setStringList(destinations);
    m_links->setStringList(links);
}

void TImportFile::unbind() {
    const int row = SelectedRow(LinkList);
    if (row < 0)
        return;
    unbindRow(row);
    SelectRow(LinkList, 0);
    updateButtons();
}

// Nothing is asked when there are no links, and a refusal changes nothing. Unbinding row 0 until
// the list is empty returns every pair to its lists.
void TImportFile::unbindAll() {
    if (m_links->rowCount() == 0 ||
        !base::dialogs().confirm(
            text("Message2", QStringLiteral("Confirmez-vous la suppression de l'ensemble des liaisons ?"))))
        return;
    while (m_links->rowCount() > 0)
        unbindRow(0);
    updateButtons();
}

// Links are read back from their texts, so what the list shows is what gets imported.
void TImportFile::importFile() {
    if (!base::dialogs().confirm(text("Message3", QStringLiteral("Confirmez-vous l'importation ?"))))
        return;
    QList<exchange::ImportLink> links;
    for (const QString& link : m_links->stringList())
        links.append(exchange::LinkOfText(link));
    exchange::ImportOptions options;
    options.separator = separator();
    options.autoCode = Check_Code->isChecked();
    options.prefix = Ed_Prefix->text();
    options.suffix = Ed_Sufix->text();
    options.startNumber = Ed_Code->value();
    // Passed to ImportContracts as its progress sink for the length of the import.
    WaitBoxProgress progress;
    const exchange::ImportReport report = exchange::ImportContracts(
        connection(), base::globals().currentDossierId, m_records, links, options, &progress);
    // A non-empty report.error turns the end message into an error, but the wizard still closes as
    // accepted.
    base::dialogs().message(report.error.isEmpty() ? base::MessageKind::Information
                                                   : base::MessageKind::Error,
                            exchange::ImportEndMessage(report));
    // Contracts posted before a stop stay: the main window must read them either way.
    accept();
}

// The two pages share one set of buttons: Previous is enabled only on the second page, and Next
// only on the first and only once there are records. OK needs a selected link, which after next or
// bind means at least one link exists.
void TImportFile::updateButtons() {
    const bool second = Pages->currentIndex() == 1;
    Btn_Prior->setEnabled(second);
    Btn_Next->setEnabled(!second && !m_records.isEmpty());
    Btn_Add->setEnabled(SelectedRow(SourceFieldlist) >= 0 && SelectedRow(DestinationFieldlist) >= 0);
    Btn_Delete->setEnabled(SelectedRow(LinkList) >= 0);
    Btn_DeleteAll->setEnabled(m_links->rowCount() > 0);
    Btn_Ok->setEnabled(second && SelectedRow(LinkList) >= 0);
}

// Cancelling the file choice returns false without opening the wizard. Otherwise, true means the
// import ran, whether or not it stopped on an error.
bool ImportTextFile(QWidget* parent) {
    const QString path = AskExchangeFile(
        parent,
        {QStringLiteral("OpenDialog"),
         text("String8", QStringLiteral("Sélectionnez le fichier texte contenant les adresses à importer")),
         text("String9", QStringLiteral("Fichiers texte (*.txt;*.csv;*.tab;*.asc)|*.txt;*.csv;*.tab;*.asc")),
         QString(), QString(), false});
    if (path.isEmpty())
        return false;
    TImportFile wizard(path, exchange::ReadImportFileText(path), parent);
    return ExecModal(wizard) == QDialog::Accepted;
}

} // namespace ui
