/*
 * Lets the user give a document a title and a picture, taken from an image file or a scanner and
 * then turned by quarter turns. The picture is kept in m_picture in a working format. Every change
 * to it in this file goes through setPicture, which converts it, flags a user change, redraws the
 * fitted preview and sets OK again. OK needs both a title and a picture. showEvent looks for
 * scanners on a worker thread and enables the scan button from the answer. scan disables the
 * dialog and shows a progress box only once the scanner reports progress.
 */
#include "ui/TEnterDocument.h"

#include "base/Settings.h"
#include "base/TextCatalogue.h"
#include "imaging/Bitmap.h"
#include "imaging/FitPicture.h"
#include "imaging/ImageStore.h"
#include "imaging/Scanner.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TScannerOptions.h"
#include "ui/TWaitBox.h"
#include "ui/WaitCursor.h"

#include <QFileDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

#include <atomic>
#include <memory>

namespace ui {

namespace {

// The preview frame is a square of 300 x 300, and pictures are fitted into it.
constexpr int PanelSide = 300;

QString text(const char* key, const char* french) {
    return base::GetText(QStringLiteral("EnterDocument"), QString::fromLatin1(key),
                         QString::fromUtf8(french));
}

// "name|masks|name|masks" (masks separated by ";") as the name filters of a file dialog.
QStringList nameFilters(const QString& catalogueFilter) {
    const QStringList parts = catalogueFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Example: "Tout|*.jpg;*.jpeg|Bitmaps|*.bmp" gives "Tout (*.jpg *.jpeg)" and "Bitmaps
    // (*.bmp)". A trailing name without masks is dropped, because pairs are taken only while i + 1
    // is in range.
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") +
                       QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return filters;
}

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QString::fromLatin1(name));
    return result;
}

} // namespace

TEnterDocument::TEnterDocument(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EnterDocument"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Sélection d'un document"), Title);

    auto* titleLabel = new QLabel(QStringLiteral("Titre"), this);
    Ed_Title = new QLineEdit(this);
    Ed_Title->setObjectName(QStringLiteral("Ed_Title"));
    Ed_Title->setMaxLength(128); // the column's width
    titleLabel->setBuddy(Ed_Title);

    Lab_Image = new QLabel(this);
    Lab_Image->setObjectName(QStringLiteral("Lab_Image"));
    Pan_Img_Cadre = new QFrame(this);
    Pan_Img_Cadre->setObjectName(QStringLiteral("Pan_Img_Cadre"));
    Pan_Img_Cadre->setFixedSize(PanelSide, PanelSide);
    Pan_Img_Cadre->setAutoFillBackground(true);
    Pan_Img_Cadre->setBackgroundRole(QPalette::Dark);
    Img_Document = new QLabel(Pan_Img_Cadre);
    Img_Document->setObjectName(QStringLiteral("Img_Document"));
    Img_Document->hide();

    Btn_Img = button(this, "Btn_Img", QStringLiteral("Sélection d'une image"));
    Btn_Scan = button(this, "Btn_Scan", QStringLiteral("Scanner une image"));
    // Disabled until the scanner check in showEvent finds a scanner.
    Btn_Scan->setEnabled(false);
    Btn_Rotation_Right = button(this, "Btn_Rotation_Right", QStringLiteral("↻"));
    Btn_Rotation_Right->setToolTip(QStringLiteral("Pivoter à droite"));
    Btn_Rotation_Left = button(this, "Btn_Rotation_Left", QStringLiteral("↺"));
    Btn_Rotation_Left->setToolTip(QStringLiteral("Pivoter à gauche"));

    OpenDlg_Img = new QFileDialog(this, text("String2", "Sélectionnez une image"));
    OpenDlg_Img->setObjectName(QStringLiteral("OpenDlg_Img"));
    OpenDlg_Img->setOption(QFileDialog::DontUseNativeDialog);
    OpenDlg_Img->setAcceptMode(QFileDialog::AcceptOpen);
    OpenDlg_Img->setFileMode(QFileDialog::ExistingFile);
    OpenDlg_Img->setDefaultSuffix(QStringLiteral("jpg"));
    OpenDlg_Img->setFilter(OpenDlg_Img->filter() & ~QDir::CaseSensitive); // "SCAN.JPG" is a JPEG too
    OpenDlg_Img->setNameFilters(nameFilters(text("String3", "Tout (*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|"
                                                            "Fichier image JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|"
                                                            "Bitmaps (*.bmp)|*.bmp")));

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    connect(Ed_Title, &QLineEdit::textChanged, this, &TEnterDocument::updateOk);
    // Each button action runs inside RunCommand, so errors thrown by loading, scanning or rotating
    // go to RunCommand instead of leaving the slot.
    connect(Btn_Img, &QPushButton::clicked, this, [this] { RunCommand([this] { selectImage(); }); });
    connect(Btn_Scan, &QPushButton::clicked, this, [this] { RunCommand([this] { scan(); }); });
    connect(Btn_Rotation_Right, &QPushButton::clicked, this, [this] { RunCommand([this] { rotate(90); }); });
    // The left button passes 270, a quarter turn the other way from the 90 of the right button.
    connect(Btn_Rotation_Left, &QPushButton::clicked, this, [this] { RunCommand([this] { rotate(270); }); });

    auto* rotations = new QHBoxLayout;
    rotations->addWidget(Btn_Rotation_Left);
    rotations->addWidget(Btn_Rotation_Right);
    rotations->addStretch(1);
    auto* side = new QVBoxLayout;
    side->addWidget(titleLabel);
    side->addWidget(Ed_Title);
    side->addSpacing(12);
    side->addWidget(Btn_Img);
    side->addWidget(Btn_Scan);
    side->addLayout(rotations);
    side->addStretch(1);
    auto* picture = new QVBoxLayout;
    picture->addWidget(Lab_Image);
    picture->addWidget(Pan_Img_Cadre);
    auto* body = new QHBoxLayout;
    body->addLayout(picture);
    body->addLayout(side, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(body);
    layout->addLayout(buttons);

    // With no picture yet, the preview is hidden, the caption is bare and OK is disabled.
    showPicture();
    updateOk();
    PrepareForm(this);
}

void TEnterDocument::setDocument(const QImage& picture, const QString& title) {
    Ed_Title->setText(title);
    // A picture set by the caller is not flagged as a change, unlike one loaded, scanned or
    // rotated here.
    setPicture(picture, false);
}

void TEnterDocument::loadDocument(const QString& fileName, const QString& title) {
    WaitCursor wait;
    setDocument(imaging::LoadPicture(fileName), title);
}

QString TEnterDocument::title() const {
    return Ed_Title->text();
}

void TEnterDocument::loadImageFile(const QString& fileName) {
    WaitCursor wait;
    setPicture(imaging::LoadPicture(fileName), true);
}

void TEnterDocument::rotate(int angle) {
    // With no picture there is nothing to rotate.
    if (m_picture.isNull())
        return;
    // The rotation works on a copy, so m_picture changes only through setPicture.
    QImage turned = m_picture;
    imaging::RotateBitmap(turned, angle);
    setPicture(turned, true);
}

void TEnterDocument::scan() {
    // The hourglass and the gauge come once the scanner works, not while its settings are shown.
    std::unique_ptr<WaitCursor> wait;
    std::unique_ptr<TWaitBox> box;
    imaging::ScanHooks hooks;
    // The scanner's settings are edited in TScannerOptions, with this dialog as parent.
    hooks.editOptions = [this](imaging::ScannerDevice& device) {
        return TScannerOptions::edit(device, this);
    };
    // wait and box are captured by reference. They are locals of scan, so they outlive ScanImage.
    // The first progress call disables the dialog and creates the cursor and the box.
    hooks.progress = [&](qint64 done, qint64 total) {
        if (!box) {
            setEnabled(false);
            wait = std::make_unique<WaitCursor>();
            box = std::make_unique<TWaitBox>(this);
            box->start(QStringLiteral("Numérisation"), QStringLiteral("Lecture de la page..."), 100);
        }
        // Example: 1500 done of 3000 gives step 50. A total of zero or less only shows the box, so
        // there is no division by zero.
        if (total > 0)
            box->step(QStringLiteral("Lecture de la page..."), int(done * 100 / total));
    };
    QImage scanned;
    try {
        const base::Settings& settings = base::settings();
        scanned = imaging::ScanImage(settings.twainSource, settings.showTwainUI, hooks);
    } catch (...) {
        // On failure the dialog is enabled again before the error is rethrown. The box and the
        // cursor go away as the function unwinds.
        setEnabled(true);
        throw;
    }
    setEnabled(true);
    // A null result leaves the current picture as it was. OK is still set again below.
    if (!scanned.isNull())
        setPicture(scanned, true);
    updateOk();
}

void TEnterDocument::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A check still running is not started again when the dialog is shown once more.
    if (m_checkingScanner)
        return;
    // Looking for scanners may take seconds: the dialog is used meanwhile, the button waits for the answer.
    Btn_Scan->setEnabled(false);
    m_checkingScanner = true;
    // The flag is shared, so the thread can write it and the finished handler can read it after
    // the thread ends. The atomic makes that write and read across threads well defined.
    auto available = std::make_shared<std::atomic<bool>>(false);
    QThread* check = QThread::create([available] { *available = imaging::IsTwainAvailable(); });
    // With the dialog as context, this handler runs in the dialog's thread and is disconnected if
    // the dialog is destroyed first. The thread object deletes itself either way.
    connect(check, &QThread::finished, this, [this, available] {
        m_checkingScanner = false;
        Btn_Scan->setEnabled(*available);
    });
    connect(check, &QThread::finished, check, &QObject::deleteLater);
    check->start();
}

void TEnterDocument::selectImage() {
    // A cancelled file dialog, or one with no file selected, leaves everything unchanged.
    if (ExecModal(*OpenDlg_Img) != QDialog::Accepted || OpenDlg_Img->selectedFiles().isEmpty())
        return;
    loadImageFile(OpenDlg_Img->selectedFiles().first());
}

void TEnterDocument::setPicture(const QImage& picture, bool changed) {
    // The picture is converted once here, so rotation and display work on the same format.
    m_picture = imaging::ToWorkingFormat(picture);
    if (changed)
        m_imageChanged = true;
    showPicture();
    updateOk();
}

void TEnterDocument::showPicture() {
    const QString caption = text("String1", "Image");
    if (m_picture.isNull()) {
        Lab_Image->setText(caption);
        Img_Document->clear();
        Img_Document->hide();
        return;
    }
    Lab_Image->setText(
        QStringLiteral("%1 (%2 x %3)").arg(caption).arg(m_picture.width()).arg(m_picture.height()));
    const imaging::FitResult fit = imaging::FitPictureRect(Pan_Img_Cadre->width(), Pan_Img_Cadre->height(),
                                                           m_picture.width(), m_picture.height(), 0);
    // Only the displayed copy is scaled; m_picture keeps its full size for storing and rotating.
    const QImage shown =
        fit.scaled ? m_picture.scaled(fit.width, fit.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   : m_picture;
    Img_Document->setPixmap(QPixmap::fromImage(shown));
    // The geometry is relative to Pan_Img_Cadre, the preview's parent, so fit.left and fit.top
    // place the picture within the frame.
    Img_Document->setGeometry(fit.left, fit.top, fit.width, fit.height);
    Img_Document->show();
}

void TEnterDocument::updateOk() {
    // A title alone, or a picture alone, keeps OK disabled.
    Btn_Ok->setEnabled(!Ed_Title->text().isEmpty() && !m_picture.isNull());
}

} // namespace ui
