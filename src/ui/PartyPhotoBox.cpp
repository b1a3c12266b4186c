/*
 * Shows and changes the picture of a person or company row in an entry dialog. The thumbnail comes
 * from the row's ImgMini1 field; select, choose and remove only set the pending state held in
 * m_source and m_removed and refresh the thumbnail, while store writes that state to the row and
 * the stored file and then clears it. showThumbnail keeps the buttons and menu items in step with
 * that state, and RunCommand wraps each user command.
 */
#include "ui/PartyPhotoBox.h"

#include "base/UserDialogs.h"
#include "db/Dataset.h"
#include "db/TDataModule1.h"
#include "imaging/ImageStore.h"
#include "ui/AttachmentDialogs.h"
#include "ui/CommandBoundary.h"
#include "ui/ModalDialogs.h"
#include "ui/TPreviewImage.h"
#include "ui/TViewImage.h"
#include "ui/WaitCursor.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>

namespace ui {

namespace {

// Pairs of "name|masks", with the masks in each pair separated by ';'.
const QString Filter =
    QStringLiteral("Tout (*.jpg;*.bmp)|*.jpg;*.bmp|Fichier image JPEG (*.jpg)|*.jpg|Bitmaps (*.bmp)|*.bmp");

// "Name|mask|..." as Qt's file dialog writes its filters.
QStringList nameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Each pair of parts becomes one Qt filter with the ';' turned into spaces: "Bitmaps (*.bmp)"
    // and "*.bmp" give "Bitmaps (*.bmp) (*.bmp)". An odd trailing part is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i] + QStringLiteral(" (") +
                       QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')');
    return filters;
}

bool isJpegName(const QString& file) {
    // The check uses the file name only and ignores case, so "PHOTO.JPEG" passes.
    const QString suffix = QFileInfo(file).suffix().toLower();
    return suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg");
}

} // namespace

PartyPhotoBox::PartyPhotoBox(contracts::PartyKind kind, db::Dataset& directory, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_directory(directory) {
    setObjectName(QStringLiteral("Pan_Photo"));
    ImgDB_Photo_Mini = new QLabel(this);
    ImgDB_Photo_Mini->setObjectName(QStringLiteral("ImgDB_Photo_Mini"));
    // The 4 extra pixels leave room for the frame around a 150-pixel thumbnail.
    ImgDB_Photo_Mini->setFixedSize(ThumbnailSide + 4, ThumbnailSide + 4);
    ImgDB_Photo_Mini->setFrameShape(QFrame::StyledPanel);
    ImgDB_Photo_Mini->setAlignment(Qt::AlignCenter);
    // The filter turns a double-click on the thumbnail into view and a right-click into the photo
    // menu.
    ImgDB_Photo_Mini->installEventFilter(this);
    Btn_Select_Img = new QPushButton(QStringLiteral("Sélectionner"), this);
    Btn_Select_Img->setObjectName(QStringLiteral("Btn_Select_Img"));
    // These buttons are not auto-default, so Enter in the dialog does not press them.
    Btn_Select_Img->setAutoDefault(false);
    Btn_Delete_Img = new QPushButton(QStringLiteral("Supprimer"), this);
    Btn_Delete_Img->setObjectName(QStringLiteral("Btn_Delete_Img"));
    Btn_Delete_Img->setAutoDefault(false);
    connect(Btn_Select_Img, &QPushButton::clicked, this, [this] { RunCommand([this] { select(); }); });
    connect(Btn_Delete_Img, &QPushButton::clicked, this, [this] { RunCommand([this] { remove(); }); });

    Popup_Photo = new QMenu(this);
    Popup_Photo->setObjectName(QStringLiteral("Popup_Photo"));
    connect(Popup_Photo->addAction(QStringLiteral("&Sélectionner une photo")), &QAction::triggered,
            Btn_Select_Img, &QPushButton::click);
    m_delete = Popup_Photo->addAction(QStringLiteral("Su&pprimer cette photo"));
    connect(m_delete, &QAction::triggered, Btn_Delete_Img, &QPushButton::click);
    m_view = Popup_Photo->addAction(QStringLiteral("&Visualiser la photo"));
    connect(m_view, &QAction::triggered, this, [this] { RunCommand([this] { view(); }); });
    m_print = Popup_Photo->addAction(QStringLiteral("&Imprimer la photo"));
    connect(m_print, &QAction::triggered, this, [this] { RunCommand([this] { print(); }); });
    m_save = Popup_Photo->addAction(QStringLiteral("&Enregistrer la photo sous .."));
    connect(m_save, &QAction::triggered, this, [this] { RunCommand([this] { saveCopy(); }); });

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ImgDB_Photo_Mini, 0, 0, 1, 2);
    layout->addWidget(Btn_Select_Img, 1, 0);
    layout->addWidget(Btn_Delete_Img, 1, 1);
    // The directory dataset must already be on its row; a closed or empty dataset shows no
    // thumbnail.
    showStored();
}

QString PartyPhotoBox::storedFile() const {
    const db::TDataModule1& module = db::openDataModule1();
    // A closed dataset passes id -1 to the path lookup.
    const qint64 id = m_directory.isOpen() ? m_directory.currentKey() : -1;
    return m_kind == contracts::PartyKind::People ? module.personImagePath(id) : module.companyImagePath(id);
}

QString PartyPhotoBox::shownFile() const {
    if (m_removed)
        return {};
    return m_source.isEmpty() ? storedFile() : m_source;
}

void PartyPhotoBox::showThumbnail(const QImage& thumbnail) {
    m_thumbnail = thumbnail;
    ImgDB_Photo_Mini->setPixmap(thumbnail.isNull() ? QPixmap() : QPixmap::fromImage(thumbnail));
    Btn_Delete_Img->setEnabled(hasThumbnail());
    for (QAction* action : {m_delete, m_view, m_save})
        action->setEnabled(hasThumbnail());
    // A picture chosen and not stored yet is saved from its own file, which must already be a JPEG.
    if (!m_source.isEmpty() && !isJpegName(m_source))
        m_save->setEnabled(false);
    // The print preview reads the stored picture: one chosen or removed since is printed after OK.
    m_print->setEnabled(hasThumbnail() && m_source.isEmpty() && !m_removed);
}

void PartyPhotoBox::print() {
    const qint64 id = m_directory.currentKey();
    if (m_kind == contracts::PartyKind::People)
        ShowPersonPhoto(window(), id);
    else
        ShowCompanyLogo(window(), id);
}

void PartyPhotoBox::showStored() {
    m_source.clear();
    m_removed = false;
    QImage thumbnail;
    // Nothing is read from a closed or empty dataset, so the thumbnail stays null, and delete,
    // view, save and print end up disabled.
    if (m_directory.isOpen() && !db::IsDatasetEmpty(m_directory))
        thumbnail.loadFromData(m_directory.value(QStringLiteral("ImgMini1")).toByteArray());
    showThumbnail(thumbnail);
}

void PartyPhotoBox::select() {
    QFileDialog dialog(window(), QStringLiteral("Sélectionnez une image"));
    dialog.setObjectName(QStringLiteral("OpenPictureDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive); // "PHOTO.JPG" is a JPEG too
    dialog.setNameFilters(nameFilters(Filter));
    // Cancel, or no file chosen, leaves everything as it was.
    if (ExecModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    choose(dialog.selectedFiles().first());
}

void PartyPhotoBox::choose(const QString& fileName) {
    QImage thumbnail;
    {
        // The wait cursor shows only while the picture is loaded and scaled.
        const WaitCursor waiting;
        thumbnail = imaging::MakeThumbnail(imaging::LoadPicture(fileName), ThumbnailSide, ThumbnailSide);
    }
    // These are set only after the thumbnail is made, so a load that throws leaves the pending
    // state unchanged.
    m_source = fileName;
    m_removed = false;
    showThumbnail(thumbnail);
}

void PartyPhotoBox::remove() {
    if (!hasThumbnail() || !base::dialogs().confirm(QStringLiteral("Désirez-vous supprimer cette photo ?")))
        return;
    // A chosen picture not yet stored is dropped too; the removal reaches the stored file only on
    // store().
    m_source.clear();
    m_removed = true;
    showThumbnail(QImage());
}

void PartyPhotoBox::view() {
    if (hasThumbnail())
        ViewStoredImage(window(), shownFile());
}

void PartyPhotoBox::saveCopy() {
    if (!hasThumbnail())
        return;
    // The suggested file name comes from Name for people and Title for companies; an empty one
    // falls back to "*.jpg".
    const QString name = m_directory.text(m_kind == contracts::PartyKind::People ? QStringLiteral("Name")
                                                                                 : QStringLiteral("Title"));
    imaging::SaveImageCopyAs(shownFile(),
                             name.isEmpty() ? QStringLiteral("*.jpg") : name + QStringLiteral(".jpg"),
                             [this](const imaging::SaveImageRequest& request) {
                                 return AskSavePath(window(), QStringLiteral("SaveDialog_Photo"), request);
                             });
}

void PartyPhotoBox::store() {
    const QString file = storedFile();
    // A pending removal goes to ClearStoredImage with the fields Img1 and ImgMini1, and a pending
    // choice to StoreImageAndThumbnail with ImgMini1 and ThumbnailSide; with no pending change,
    // nothing is written.
    if (m_removed)
        imaging::ClearStoredImage(m_directory, file, QStringLiteral("Img1"), QStringLiteral("ImgMini1"));
    else if (!m_source.isEmpty())
        imaging::StoreImageAndThumbnail(m_directory, QStringLiteral("ImgMini1"), file, m_source,
                                        ThumbnailSide, ThumbnailSide);
    // The pending state is reset afterwards, so hasPendingChange turns false.
    m_source.clear();
    m_removed = false;
}

bool PartyPhotoBox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ImgDB_Photo_Mini) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            RunCommand([this] { view(); });
            // Returning true consumes the event, so the label does not handle it as well.
            return true;
        }
        if (event->type() == QEvent::ContextMenu) {
            Popup_Photo->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
