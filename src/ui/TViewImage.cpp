/*
 * Shows one picture in a dialog that has its own title bar, maximise and exit buttons and a size
 * grip. setPicture sizes the window to the picture within the screen's work area and centres it.
 * Every resize then refits the picture and moves the grip back to the corner. Dragging on the
 * picture or on the background moves the window through PointerDrag, except while maximised.
 * ViewStoredImage checks the file, loads it under a wait cursor and runs the viewer modally.
 */
#include "ui/TViewImage.h"

#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "imaging/FitPicture.h"
#include "imaging/ImageStore.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/WaitCursor.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>

namespace ui {

namespace {

constexpr int Margin = 10;
// Serves both as the window's minimum size and as the lower bound in setPicture.
constexpr int SmallestSide = 201; // sizes are taken only above 200 pixels

QPushButton* titleButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(hint);
    return button;
}

} // namespace

TViewImage::TViewImage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ViewImage"));
    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("TitleBar"));
    Title = new QLabel(QStringLiteral("  Visualisation d'une Image"), titleBar);
    Title->setObjectName(QStringLiteral("Title"));
    SysMaxiBtn = titleButton(titleBar, "SysMaxiBtn", QStringLiteral("□"), QString());
    Exit = titleButton(titleBar, "Exit", QStringLiteral("×"), QStringLiteral("Quitter"));
    connect(SysMaxiBtn, &QPushButton::clicked, this, &TViewImage::toggleMaximized);
    connect(Exit, &QPushButton::clicked, this, &QDialog::reject);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(Title, 1);
    titleLayout->addWidget(SysMaxiBtn);
    titleLayout->addWidget(Exit);

    Img = new QLabel(this);
    Img->setObjectName(QStringLiteral("Img"));
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("RezisePad"));
    setMinimumSize(SmallestSide, SmallestSide);
    // The window moves with the pointer dragged on the picture or on its background.
    Img->installEventFilter(this);
    installEventFilter(this);

    PrepareForm(this);
    updateMaximizeHint();
}

void TViewImage::setPicture(const QImage& picture) {
    m_picture = picture;
    const QScreen* screen = this->screen();
    // Without a screen, a 1024 by 768 area is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The picture plus a margin on each side, bounded by SmallestSide and by the work area. A
    // 100x50 picture gives 120x70, raised to 201x201; a 3000x2000 picture on a 1920x1040 area
    // gives 1920x1040.
    const QSize wanted(qBound(SmallestSide, picture.width() + 2 * Margin, area.width()),
                       qBound(SmallestSide, picture.height() + 2 * Margin, area.height()));
    resize(wanted);
    move(area.center() - QPoint(wanted.width() / 2, wanted.height() / 2));
    fitPicture();
}

void TViewImage::toggleMaximized() {
    if (isMaximized())
        showNormal();
    else
        showMaximized();
    updateMaximizeHint();
}

void TViewImage::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    fitPicture();
    // The grip is in no layout, so it is placed by hand in the bottom-right corner after each
    // resize.
    if (auto* grip = findChild<QSizeGrip*>(QStringLiteral("RezisePad")))
        grip->move(width() - grip->width(), height() - grip->height());
}

void TViewImage::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        updateMaximizeHint();
}

bool TViewImage::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Img && watched != this)
        return QDialog::eventFilter(watched, event);
    const bool starts = event->type() == QEvent::MouseButtonPress &&
                        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && !isMaximized();
    if (starts)
        m_windowAtDrag = pos();
    if (const std::optional<QPoint> moved = m_drag.follow(event, starts))
        move(m_windowAtDrag + *moved);
    // The event is passed on, so the picture and the dialog still get it.
    return QDialog::eventFilter(watched, event);
}

void TViewImage::fitPicture() {
    if (m_picture.isNull()) {
        Img->clear();
        return;
    }
    // The picture is fitted into the window minus a margin on each side. It is rescaled smoothly
    // only when the fit says so, and then placed offset by the margin.
    const imaging::FitResult fit = imaging::FitPictureRect(width() - 2 * Margin, height() - 2 * Margin,
                                                           m_picture.width(), m_picture.height(), 0);
    const QImage shown =
        fit.scaled ? m_picture.scaled(fit.width, fit.height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   : m_picture;
    Img->setPixmap(QPixmap::fromImage(shown));
    Img->setGeometry(fit.left + Margin, fit.top + Margin, fit.width, fit.height);
}

void TViewImage::updateMaximizeHint() {
    // The hint names what the next click does, read from the text catalogue with a French
    // fallback.
    SysMaxiBtn->setToolTip(isMaximized()
                               ? base::GetText(QStringLiteral("Common"), QStringLiteral("MinimizeWindows"),
                                               QStringLiteral("Réduire"))
                               : base::GetText(QStringLiteral("Common"), QStringLiteral("MaximizeWindows"),
                                               QStringLiteral("Agrandir")));
}

void ViewStoredImage(QWidget* parent, const QString& fileName) {
    // A missing file is reported with its path in native separators, and no viewer opens.
    if (!QFileInfo::exists(fileName)) {
        base::dialogs().message(
            base::MessageKind::Error,
            base::GetText(
                QStringLiteral("Lib_Bd_Gfx"), QStringLiteral("Message1"),
                QStringLiteral("IMPOSSIBLE DE VISUALISER L'IMAGE !{CR}Le fichier \"%1\" a sans doute "
                               "été supprimé manuellement et n'est plus accessible."))
                .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    TViewImage viewer(parent);
    {
        // The wait cursor lasts only while the file loads and ends before the modal run.
        WaitCursor wait;
        viewer.setPicture(imaging::LoadPicture(fileName));
    }
    ExecModal(viewer);
}

} // namespace ui
