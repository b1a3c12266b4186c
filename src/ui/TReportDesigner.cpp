/*
 * Builds a dialog that edits a report's layout in place, with a list over a ReportLayoutModel for
 * the bands and their objects, a form for the chosen row and a print preview of the prepared
 * report. Choosing a row goes through selectRow, which fills the form by calling showProperties.
 * Each form edit goes through applyProperties, which writes the values into the layout, refreshes
 * the model, selects the same row again and repaints the preview. The m_loading flag is shared by
 * these two methods so that filling the form never writes back into the layout.
 */
#include "ui/TReportDesigner.h"

#include "base/Globals.h"
#include "models/ReportLayoutModel.h"
#include "publish/Report.h"
#include "publish/ReportTemplateFile.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/PrepareForm.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Spin box from 0 to maximum with one decimal and steps of 0.5; it serves for millimetre positions
// and, with a raised minimum, for the font size in points.
QDoubleSpinBox* millimetres(QWidget* parent, const char* name, double maximum) {
    auto* box = new QDoubleSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    return box;
}

} // namespace

TReportDesigner::TReportDesigner(publish::Report& report, QWidget* parent)
    : QDialog(parent), m_report(report) {
    setObjectName(QStringLiteral("ReportDesigner"));
    setWindowTitle(QStringLiteral("Modèle de l'état « %1 »").arg(report.layout().name));
    // The model shows the same layout that applyProperties changes through m_report, which is why
    // applyProperties refreshes it after every write.
    m_model = new models::ReportLayoutModel(report.layout(), this);
    Lst_Layout = new QListView(this);
    Lst_Layout->setObjectName(QStringLiteral("Lst_Layout"));
    Lst_Layout->setModel(m_model);

    auto* form = new QWidget(this);
    Ed_Text = new QLineEdit(form);
    Ed_Text->setObjectName(QStringLiteral("Ed_Text"));
    Ed_Left = millimetres(form, "Ed_Left", 1000);
    Ed_Top = millimetres(form, "Ed_Top", 1000);
    Ed_Width = millimetres(form, "Ed_Width", 1000);
    Ed_Height = millimetres(form, "Ed_Height", 1000);
    // The font size reuses the millimetre box with a maximum of 72, and its minimum is then
    // raised, so it covers 4 to 72 points in half-point steps.
    Ed_FontSize = millimetres(form, "Ed_FontSize", 72);
    Ed_FontSize->setMinimum(4);
    Chk_Bold = new QCheckBox(QStringLiteral("Gras"), form);
    Chk_Bold->setObjectName(QStringLiteral("Chk_Bold"));
    Chk_Visible = new QCheckBox(QStringLiteral("Visible"), form);
    Chk_Visible->setObjectName(QStringLiteral("Chk_Visible"));
    auto* fields = new QFormLayout(form);
    fields->addRow(QStringLiteral("Texte"), Ed_Text);
    fields->addRow(QStringLiteral("Gauche (mm)"), Ed_Left);
    fields->addRow(QStringLiteral("Haut (mm)"), Ed_Top);
    fields->addRow(QStringLiteral("Largeur (mm)"), Ed_Width);
    fields->addRow(QStringLiteral("Hauteur (mm)"), Ed_Height);
    fields->addRow(QStringLiteral("Taille (points)"), Ed_FontSize);
    fields->addRow(QString(), Chk_Bold);
    fields->addRow(QString(), Chk_Visible);

    Preview = new QPrintPreviewWidget(this);
    Preview->setObjectName(QStringLiteral("Preview"));
    // The preview emits paintRequested whenever it needs its pages, including after each
    // updatePreview call in applyProperties.
    connect(Preview, &QPrintPreviewWidget::paintRequested, this, &TReportDesigner::paintPreview);

    Btn_Save = new QPushButton(QStringLiteral("&Enregistrer"), this);
    Btn_Save->setObjectName(QStringLiteral("Btn_Save"));
    Btn_Close = new QPushButton(QStringLiteral(" &Fermer"), this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Btn_Save);
    buttons->addWidget(Btn_Close);

    auto* left = new QVBoxLayout;
    left->addWidget(Lst_Layout, 1);
    left->addWidget(form);
    auto* body = new QHBoxLayout;
    // Stretch factors of 2 and 3 give the list-and-form column two fifths of the width and the
    // preview three fifths.
    body->addLayout(left, 2);
    body->addWidget(Preview, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addLayout(buttons);

    connect(Lst_Layout->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& index) { selectRow(index.row()); });
    // Every edit control leads to applyProperties; the setValue and setChecked calls in
    // showProperties fire these signals too, and m_loading turns them into no-ops.
    for (QDoubleSpinBox* box : {Ed_Left, Ed_Top, Ed_Width, Ed_Height, Ed_FontSize})
        connect(box, &QDoubleSpinBox::valueChanged, this, [this] { applyProperties(); });
    connect(Ed_Text, &QLineEdit::textEdited, this, [this] { applyProperties(); });
    connect(Chk_Bold, &QCheckBox::toggled, this, [this] { applyProperties(); });
    connect(Chk_Visible, &QCheckBox::toggled, this, [this] { applyProperties(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { RunCommand([this] { save(); }); });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    setSizeGripEnabled(true);
    PrepareForm(this);
    ResizeWithinScreen(this, 1000, 700);
    // Row 0 is chosen at once so the form shows the first entry when the dialog opens.
    selectRow(0);
}

void TReportDesigner::selectRow(int row) {
    m_row = row;
    // Setting the current index emits currentRowChanged, which calls selectRow again with the same
    // row; this test then finds them equal, so the call nests only one level deep.
    if (Lst_Layout->currentIndex().row() != row)
        Lst_Layout->setCurrentIndex(m_model->index(row));
    showProperties();
}

void TReportDesigner::showProperties() {
    // In an entry, an object index below 0 marks a band row, and a band index below 0 marks a row
    // where every field stays disabled.
    const models::ReportLayoutModel::Entry entry = m_model->entry(m_row);
    // Set because the setters below emit valueChanged and toggled, which would otherwise make
    // applyProperties write half-loaded values back.
    m_loading = true;
    const bool isObject = entry.object >= 0;
    for (QWidget* widget : std::initializer_list<QWidget*>{Ed_Text, Ed_Left, Ed_Top, Ed_Width, Ed_FontSize,
                                                           Chk_Bold, Chk_Visible})
        widget->setEnabled(isObject);
    // Ed_Height is not in the list above because band rows use it for the band height as well.
    Ed_Height->setEnabled(entry.band >= 0);
    if (entry.band >= 0) {
        const publish::ReportBand& band = m_report.layout().bands[entry.band];
        if (isObject) {
            const publish::ReportObject& object = band.objects[entry.object];
            // Objects that are not text keep position, size and visibility editable, but not their
            // text, font size or bold flag.
            const bool text = object.kind == publish::ReportObject::Kind::Text;
            Ed_Text->setEnabled(text);
            Ed_FontSize->setEnabled(text);
            Chk_Bold->setEnabled(text);
            Ed_Text->setText(object.text);
            Ed_Left->setValue(object.rect.x());
            Ed_Top->setValue(object.rect.y());
            Ed_Width->setValue(object.rect.width());
            Ed_Height->setValue(object.rect.height());
            Ed_FontSize->setValue(object.fontSize);
            Chk_Bold->setChecked(object.bold);
            Chk_Visible->setChecked(object.visible);
        } else {
            // For a band row only the height is loaded; the other fields keep the previous row's
            // values but are disabled.
            Ed_Height->setValue(band.height);
        }
    }
    m_loading = false;
}

void TReportDesigner::applyProperties() {
    const models::ReportLayoutModel::Entry entry = m_model->entry(m_row);
    // Edits are dropped while showProperties is filling the form, and for rows that have no band.
    if (m_loading || entry.band < 0)
        return;
    publish::ReportBand& band = m_report.layout().bands[entry.band];
    if (entry.object < 0) {
        band.height = Ed_Height->value();
    } else {
        publish::ReportObject& object = band.objects[entry.object];
        object.text = Ed_Text->text();
        // The whole rectangle is rebuilt from the four boxes on any edit: an object at (10, 20)
        // sized 50 × 5 whose left becomes 12 gets QRectF(12, 20, 50, 5).
        object.rect = QRectF(Ed_Left->value(), Ed_Top->value(), Ed_Width->value(), Ed_Height->value());
        object.fontSize = Ed_FontSize->value();
        object.bold = Chk_Bold->isChecked();
        object.visible = Chk_Visible->isChecked();
    }
    // The row is kept in a local because refreshing the model may move the list's current row, and
    // the currentRowChanged handler then rewrites m_row.
    const int row = m_row;
    m_model->refresh();
    selectRow(row);
    Preview->updatePreview();
}

void TReportDesigner::paintPreview(QPrinter* printer) {
    // Each repaint prepares the report afresh from the edited layout and paints it onto the
    // preview's printer, inside RunCommand.
    RunCommand([&] { m_report.prepare().paint(*printer, 1, 1 << 20); });
}

void TReportDesigner::save() {
    // The path is reportsDir followed directly by the layout's name; no separator or extension is
    // added here.
    publish::WriteReportTemplate(base::globals().reportsDir + m_report.layout().name, m_report.layout());
}

} // namespace ui
