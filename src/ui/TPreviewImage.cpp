/*
 * Shows stored JPEG pictures one row at a time. The constructor builds the tool bar and a scroll
 * area that holds the picture label and a small margin widget, runs the caller's statement and
 * moves to the requested row. Every move ends in loadRow, which reads the row's file into
 * m_picture, sets the title, then calls enableButtons and applyZoom; applyZoom places the label on
 * the canvas for the current zoom and sizes the canvas around it. Printing walks the chosen rows,
 * collects each picture with its title and paints them as picture pages. The free functions at the
 * end open the dialog modally with the statement for a contract's pages, a person's photo or a
 * company's logo.
 */
#include "ui/TPreviewImage.h"

#include "app/DatabaseConfig.h"
#include "base/AppError.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "imaging/FitPicture.h"
#include "imaging/ImageStore.h"
#include "imaging/JpegIO.h"
#include "publish/ReportPicturePage.h"
#include "ui/AttachmentDialogs.h"
#include "ui/CommandBoundary.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/PreviewToolBar.h"
#include "ui/WaitCursor.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ui {

namespace {

// The folder under the database directory that holds every picture these previews show; it ends
// with a slash so rowFile can append the prefix and the Id directly.
QString imagesFolder() {
    return app::databaseConfig().databaseDir + QStringLiteral("Images/");
}

} // namespace

TPreviewImage::TPreviewImage(const ImagePreviewParams& params, QWidget* parent)
    : QDialog(parent), m_params(params), m_zoom(params.zoom) {
    setObjectName(QStringLiteral("PreviewImage"));
    Title = new QLabel(this);
    Title->setObjectName(QStringLiteral("Title"));
    setSizeGripEnabled(true);
    setMinimumSize(301, 201);

    auto* bar = new PreviewToolBar(this);
    Btn_First = bar->addButton("Btn_First", QStringLiteral("|<"), QStringLiteral("Première image"));
    Btn_Prior = bar->addButton("Btn_Prior", QStringLiteral("<"), QStringLiteral("Image précédente"));
    Btn_Next = bar->addButton("Btn_Next", QStringLiteral(">"), QStringLiteral("Image suivante"));
    Btn_Last = bar->addButton("Btn_Last", QStringLiteral(">|"), QStringLiteral("Dernière image"));
    LMDShapeButton2 =
        bar->addButton("LMDShapeButton2", QStringLiteral("Entière"), QStringLiteral("Image entière"));
    spbPreviewWidth =
        bar->addButton("spbPreviewWidth", QStringLiteral("Largeur"), QStringLiteral("Largeur de la page"));
    spbPreview100Percent =
        bar->addButton("spbPreview100Percent", QStringLiteral("100 %"), QStringLiteral("Taille réelle"));
    Btn_Print = bar->addButton("Btn_Print", QStringLiteral("Imprimer"), QStringLiteral("Imprimer"));
    Btn_Save =
        bar->addButton("Btn_Save", QStringLiteral("Enregistrer"), QStringLiteral("Enregistrer une copie"));
    Btn_Close = bar->addCloseButton();

    Cadre = new QScrollArea(this);
    Cadre->setObjectName(QStringLiteral("Cadre"));
    auto* canvas = new QWidget(Cadre);
    Img = new QLabel(canvas);
    Img->setObjectName(QStringLiteral("Img"));
    Img->setScaledContents(true);
    // A 10 by 10 widget placed just beyond the picture's bottom-right corner, so that at page
    // width and actual size the canvas reaches a margin past the picture.
    m_margin = new QWidget(canvas);
    m_margin->resize(10, 10);
    Cadre->setWidget(canvas);
    // Not resizable: the canvas keeps the size applyZoom gives it, so the scroll bars appear
    // whenever the placed picture is larger than the viewport.
    Cadre->setWidgetResizable(false);
    // Both the label and the viewport are filtered: the wheel scrolls over either, and a press on
    // the picture starts a drag.
    Img->installEventFilter(this);
    Cadre->viewport()->installEventFilter(this);

    bar->layOutWindow(Cadre);

    // Moves, printing and saving go through RunCommand; the zoom buttons only lay the picture out
    // again and call setZoom directly.
    connect(Btn_First, &QToolButton::clicked, this, [this] { RunCommand([this] { moveFirst(); }); });
    connect(Btn_Prior, &QToolButton::clicked, this, [this] { RunCommand([this] { movePrior(); }); });
    connect(Btn_Next, &QToolButton::clicked, this, [this] { RunCommand([this] { moveNext(); }); });
    connect(Btn_Last, &QToolButton::clicked, this, [this] { RunCommand([this] { moveLast(); }); });
    connect(LMDShapeButton2, &QToolButton::clicked, this, [this] { setZoom(ImageZoom::WholePicture); });
    connect(spbPreviewWidth, &QToolButton::clicked, this, [this] { setZoom(ImageZoom::PageWidth); });
    connect(spbPreview100Percent, &QToolButton::clicked, this, [this] { setZoom(ImageZoom::ActualSize); });
    connect(Btn_Print, &QToolButton::clicked, this, [this] { RunCommand([this] { print(); }); });
    connect(Btn_Save, &QToolButton::clicked, this, [this] { RunCommand([this] { saveCopy(); }); });

    PrepareForm(this);
    // The whole work area of the desktop.
    if (const QScreen* screen = this->screen())
        setGeometry(screen->availableGeometry());

    // The dataset runs the caller's statement on the data module's connection; loadRow and rowFile
    // read its Id and Title columns.
    m_query = std::make_unique<db::Dataset>(db::openDataModule1().connection(), QStringLiteral("QueryImg"),
                                            QStringList{params.statement});
    m_query->open();
    // A negative first, or an Id the statement does not return, falls back to the first row.
    if (params.first < 0 || !m_query->locate(QStringLiteral("Id"), params.first))
        m_query->first();
    loadRow();
}

TPreviewImage::~TPreviewImage() = default;

// For example, folder ".../Images/", prefix "Doc" and Id 42 give ".../Images/Doc42.jpg".
QString TPreviewImage::rowFile() const {
    return m_params.folder + m_params.prefix + QString::number(m_query->integer(QStringLiteral("Id"))) +
           QStringLiteral(".jpg");
}

QString TPreviewImage::missingFileMessage() const {
    // The catalogue's message for a missing file, with %1 replaced by m_currentFile; saving and
    // printing show the same text.
    return base::GetText(
               QStringLiteral("PreviewImage"), QStringLiteral("Message1"),
               QStringLiteral("IMPOSSIBLE D'IMPRIMER L'IMAGE !{CR}Le fichier \"%1\" a sans doute été "
                              "supprimé manuellement et n'est plus accessible."))
        .arg(m_currentFile);
}

// An empty dataset leaves no file and a null picture, so enableButtons disables printing and
// saving and applyZoom returns early. A load error is reported, but the title, buttons and zoom
// are still updated.
void TPreviewImage::loadRow() {
    if (db::IsDatasetEmpty(*m_query)) {
        m_currentFile.clear();
        m_picture = QImage();
        Title->setText(QStringLiteral("  ") + m_params.title);
    } else {
        m_currentFile = rowFile();
        // Reset before loading, so that a missing or failed file shows nothing rather than the
        // previous row's picture.
        m_picture = QImage();
        if (QFileInfo::exists(m_currentFile)) {
            const WaitCursor waiting;
            if (!imaging::LoadJpegFileToBitmap(&m_picture, m_currentFile)) {
                m_picture = QImage();
                base::dialogs().message(base::MessageKind::Error,
                                        imaging::UnreadableJpegMessage(m_currentFile));
            }
        } else {
            base::dialogs().message(base::MessageKind::Error, missingFileMessage());
        }
        Title->setText(QStringLiteral("  ") + m_params.title + QStringLiteral(" (") +
                       m_query->text(QStringLiteral("Title")) + QLatin1Char(')'));
    }
    // The window title is the label's text without its two leading spaces.
    setWindowTitle(Title->text().trimmed());
    Img->setPixmap(QPixmap::fromImage(m_picture));
    enableButtons();
    applyZoom();
}

// Moves need at least two rows and row() counts from 0: with 3 rows, row 0 enables only Next and
// Last, and row 2 only First and Prior.
void TPreviewImage::enableButtons() {
    const int count = rowCount();
    const bool several = count >= 2;
    Btn_First->setEnabled(several && row() > 0);
    Btn_Prior->setEnabled(several && row() > 0);
    Btn_Next->setEnabled(several && row() < count - 1);
    Btn_Last->setEnabled(several && row() < count - 1);
    // Printing and saving follow whether the file exists on disk when this runs, not whether it
    // loaded.
    const bool present = !m_currentFile.isEmpty() && QFileInfo::exists(m_currentFile);
    Btn_Print->setEnabled(present);
    Btn_Save->setEnabled(present);
}

void TPreviewImage::moveFirst() {
    m_query->first();
    loadRow();
}

void TPreviewImage::movePrior() {
    m_query->prior();
    loadRow();
}

void TPreviewImage::moveNext() {
    m_query->next();
    // Stepping past the last row leaves the dataset at eof; moving back to the last row keeps a
    // current row for loadRow to read.
    if (m_query->eof())
        m_query->last();
    loadRow();
}

void TPreviewImage::moveLast() {
    m_query->last();
    loadRow();
}

void TPreviewImage::setZoom(ImageZoom zoom) {
    m_zoom = zoom;
    applyZoom();
}

// Scrolls to the top-left first, so each picture or zoom starts there. Nothing is placed while the
// viewport has no size or there is no picture; showEvent and resizeEvent call this again.
void TPreviewImage::applyZoom() {
    Cadre->horizontalScrollBar()->setValue(0);
    Cadre->verticalScrollBar()->setValue(0);
    const QSize area = Cadre->viewport()->size();
    if (area.isEmpty() || m_picture.isNull())
        return;
    const int width = m_picture.width();
    const int height = m_picture.height();
    // Actual size: the picture at its own pixel size, 10 pixels in from the canvas corner.
    QRect placed(10, 10, width, height);
    if (m_zoom == ImageZoom::WholePicture) {
        // Whole picture: FitPictureRect gets the viewport less 25 pixels each way and the picture
        // size, and its rectangle is shifted by the 10-pixel margin.
        const imaging::FitResult fit =
            imaging::FitPictureRect(area.width() - 25, area.height() - 25, width, height, 0);
        placed = QRect(fit.left + 10, fit.top + 10, fit.width, fit.height);
    } else if (m_zoom == ImageZoom::PageWidth) {
        // Page width: boxHeight is the picture's height scaled to the viewport width less 20. For
        // a 1000×1400 picture in an 820-wide viewport this is 1400*800/1000 = 1120, so
        // FitPictureRect gets 775 by 1095. The product is formed in 64 bits so that height times
        // width cannot exceed int.
        const int boxHeight = int(qint64(height) * (area.width() - 20) / width);
        const imaging::FitResult fit =
            imaging::FitPictureRect(area.width() - 45, boxHeight - 25, width, height, 0);
        placed = QRect(fit.left + 10, fit.top + 10, fit.width, fit.height);
    }
    Img->setGeometry(placed);
    // For a picture placed at (10,10) with size 100×100, the margin sits at (110,110) and the
    // canvas becomes 120×120; at whole picture the margin is hidden and the canvas stops at
    // 110×110.
    m_margin->setVisible(m_zoom != ImageZoom::WholePicture);
    m_margin->move(placed.bottomRight() + QPoint(1, 1));
    const QPoint corner =
        m_zoom == ImageZoom::WholePicture ? placed.bottomRight() : m_margin->geometry().bottomRight();
    Cadre->widget()->resize(corner.x() + 1, corner.y() + 1);
}

// Once the dialog is shown the viewport has its real size, so the zoom is applied again.
void TPreviewImage::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    applyZoom();
    enableButtons();
}

void TPreviewImage::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    applyZoom();
}

// Every wheel event over the picture or the viewport is consumed and moves the vertical bar by 4,
// up for a positive delta and down otherwise, including a zero delta.
bool TPreviewImage::eventFilter(QObject* watched, QEvent* event) {
    QScrollBar* vertical = Cadre->verticalScrollBar();
    QScrollBar* horizontal = Cadre->horizontalScrollBar();
    if (event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        vertical->setValue(vertical->value() + (wheel->angleDelta().y() > 0 ? -4 : 4));
        return true;
    }
    // The picture dragged scrolls the frame: the picture follows the pointer.
    const bool starts = event->type() == QEvent::MouseButtonPress && watched == Img;
    // The scroll position is saved at the press on the picture; each offset m_drag.follow returns
    // is subtracted from it, so moving the pointer 30 pixels right sets the horizontal bar 30
    // below its value at the press.
    if (starts)
        m_scrollAtDrag = QPoint(horizontal->value(), vertical->value());
    if (const std::optional<QPoint> moved = m_drag.follow(event, starts)) {
        horizontal->setValue(m_scrollAtDrag.x() - moved->x());
        vertical->setValue(m_scrollAtDrag.y() - moved->y());
    }
    // Events other than the wheel go on to the dialog's normal filter, so presses and moves are
    // not consumed here.
    return QDialog::eventFilter(watched, event);
}

// The suggested name is the row's title plus ".jpg", or "*.jpg" when the title is empty;
// AskSavePath asks for the path under the dialog name SaveDlg_Img.
void TPreviewImage::saveCopy() {
    if (m_currentFile.isEmpty() || !QFileInfo::exists(m_currentFile)) {
        base::dialogs().message(base::MessageKind::Error, missingFileMessage());
        return;
    }
    const QString title = m_query->text(QStringLiteral("Title"));
    imaging::SaveImageCopyAs(m_currentFile,
                             title.isEmpty() ? QStringLiteral("*.jpg") : title + QStringLiteral(".jpg"),
                             [this](const imaging::SaveImageRequest& request) {
                                 return AskSavePath(this, QStringLiteral("SaveDlg_Img"), request);
                             });
}

// Adds the current picture to the pages to print; false (with the message) when its file is missing.
bool TPreviewImage::printCurrent(std::vector<std::pair<QImage, QString>>& pages) {
    if (m_currentFile.isEmpty() || !QFileInfo::exists(m_currentFile)) {
        base::dialogs().message(base::MessageKind::Error, missingFileMessage());
        return false;
    }
    Cadre->horizontalScrollBar()->setValue(0);
    Cadre->verticalScrollBar()->setValue(0);
    QImage picture;
    // The picture is read again from its file rather than taken from m_picture. An unreadable file
    // throws AppError, which leaves print before anything is painted.
    if (!imaging::LoadJpegFileToBitmap(&picture, m_currentFile))
        throw base::AppError(imaging::UnreadableJpegMessage(m_currentFile));
    pages.emplace_back(picture, Title->text());
    return true;
}

// Nothing happens without rows. The dialog offers pages 1 to count and, with two or more rows, a
// preselected selection that stands for the picture on screen.
void TPreviewImage::print() {
    const int count = rowCount();
    if (count == 0)
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setFromTo(1, count);
    bool confirmed = false;
    {
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, count);
        dialog.setFromTo(1, count);
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, count >= 2);
        if (count >= 2)
            dialog.setPrintRange(QAbstractPrintDialog::Selection);
        confirmed = ExecModal(dialog) == QDialog::Accepted;
    }
    if (!confirmed)
        return;
    // The requested copy count is kept here and the printer is set to one copy; PaintDocuments
    // receives the count instead.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    std::vector<std::pair<QImage, QString>> pages;
    // Selection or current page prints only the picture on screen; any other range walks the rows,
    // numbered from 1. For example, with 5 rows and range 2 to 4, rows 2, 3 and 4 are loaded and
    // added in that order.
    const bool whole =
        printer.printRange() != QPrinter::Selection && printer.printRange() != QPrinter::CurrentPage;
    if (!whole) {
        printCurrent(pages);
    } else {
        const int from = printer.printRange() == QPrinter::PageRange ? printer.fromPage() : 1;
        const int to = printer.printRange() == QPrinter::PageRange ? printer.toPage() : count;
        // Hidden during the walk, since each loadRow would otherwise show the row on screen; the
        // walk ends at eof and the dialog is closed with accept after painting.
        hide();
        int number = 1;
        for (m_query->first(); !m_query->eof(); m_query->next(), ++number)
            if (number >= from && number <= to) {
                loadRow();
                printCurrent(pages);
            }
    }
    std::vector<publish::ReportDocument> documents;
    for (const auto& [picture, title] : pages)
        documents.push_back(publish::PreparePicturePage(picture, title));
    // The pointers are taken only after documents is complete, so no later push_back can move the
    // documents they point to.
    std::vector<const publish::ReportDocument*> pointers;
    for (const publish::ReportDocument& document : documents)
        pointers.push_back(&document);
    publish::PaintDocuments(printer, pointers, copies);
    if (whole)
        accept();
}

// The dialog lives on the stack for one modal run and is destroyed when it closes.
void ShowImagePreview(QWidget* parent, const ImagePreviewParams& params) {
    TPreviewImage preview(params, parent);
    ExecModal(preview);
}

// A contract's pages are the ContractIMG rows whose Id_Ref is the contract, stored as Doc followed
// by the Id and ".jpg", shown at page width from firstPageId.
void ShowContractPages(QWidget* parent, qint64 contractId, qint64 firstPageId) {
    ShowImagePreview(parent,
                     {QStringLiteral("Image du Contract"), ImageZoom::PageWidth, imagesFolder(),
                      QStringLiteral("Doc"),
                      QStringLiteral("SELECT ContractIMG.Id as [Id], ContractIMG.Title as [Title] FROM "
                                     "ContractIMG WHERE ContractIMG.Id_Ref=") +
                          QString::number(contractId),
                      firstPageId});
}

// The statement selects the person by Id; the file is People followed by the Id and ".jpg", and
// the first row is shown.
void ShowPersonPhoto(QWidget* parent, qint64 personId) {
    ShowImagePreview(parent,
                     {QStringLiteral("Photo de la personne"), ImageZoom::WholePicture, imagesFolder(),
                      QStringLiteral("People"),
                      QStringLiteral("SELECT PEOPLE.Id as [Id], PEOPLE.Name as [Title] FROM PEOPLE WHERE "
                                     "PEOPLE.Id=") +
                          QString::number(personId),
                      -1});
}

// The statement selects the company by Id; the file is Company followed by the Id and ".jpg", and
// the whole picture is shown.
void ShowCompanyLogo(QWidget* parent, qint64 companyId) {
    ShowImagePreview(
        parent, {QStringLiteral("Logo"), ImageZoom::WholePicture, imagesFolder(), QStringLiteral("Company"),
                 QStringLiteral("SELECT COMPANY.Id as [Id], COMPANY.Name as [Title] FROM COMPANY WHERE "
                                "COMPANY.Id=") +
                     QString::number(companyId),
                 -1});
}

} // namespace ui
