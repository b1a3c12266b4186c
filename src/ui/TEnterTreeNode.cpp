/*
 * Edits a tree branch's title and icon in a modal dialog. The constructor builds the form and
 * enables OK only while the trimmed title is not blank. run fills the fields, shows the dialog
 * and, on OK, hands back the trimmed title and the icon bytes held in m_icon. The icon changes
 * only through setIcon, which stores the bytes and refreshes the 32 x 32 preview. chooseImage and
 * loadIconFile feed setIcon from a picked file, converted by imaging::IconToBmp and shrunk to 16 x
 * 16 unless the dialog keeps sizes.
 */
#include "ui/TEnterTreeNode.h"

#include "base/Globals.h"
#include "base/UserDialogs.h"
#include "imaging/Bitmap.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

// Uses the program folder when no install folder is set; `below` is appended as given, so it needs
// its own trailing separator, as both values passed here have.
QString TreeIconFolder(const QString& below) {
    const base::Globals& g = base::globals();
    return (g.installDir.isEmpty() ? g.programDir : g.installDir) + below;
}

TEnterTreeNode::TEnterTreeNode(QWidget* parent)
    : TEnterTreeNode(parent, TreeIconFolder(QStringLiteral("icônes/")), false) {
    setObjectName(QStringLiteral("EnterTreeNode"));
}

TEnterTreeNode::TEnterTreeNode(QWidget* parent, QString iconFolder, bool keepSize)
    : QDialog(parent), m_iconFolder(std::move(iconFolder)), m_keepSize(keepSize) {
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Saisie d'une branche"), Title);
    Lab_Title = new QLabel(QStringLiteral("Titre"), this);
    Lab_Title->setObjectName(QStringLiteral("Lab_Title"));
    Ed_Title = new QLineEdit(this);
    Ed_Title->setObjectName(QStringLiteral("Ed_Title"));
    Ed_Title->setMaxLength(128);
    Ed_Title->setMinimumWidth(280);
    Lab_Title->setBuddy(Ed_Title);
    Img_Icon = new QLabel(this);
    Img_Icon->setObjectName(QStringLiteral("Img_Icon"));
    Img_Icon->setFixedSize(36, 36);
    Img_Icon->setAlignment(Qt::AlignCenter);
    Img_Icon->setFrameShape(QFrame::StyledPanel);
    Btn_Image = new QPushButton(QStringLiteral("Sélection d'une image"), this);
    Btn_Image->setObjectName(QStringLiteral("Btn_Image"));
    connect(Btn_Image, &QPushButton::clicked, this, &TEnterTreeNode::chooseImage);

    auto* iconRow = new QHBoxLayout;
    iconRow->addWidget(Img_Icon);
    iconRow->addWidget(Btn_Image);
    iconRow->addStretch(1);
    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    // Called once below so OK starts disabled for an empty title; a title of only spaces also
    // keeps OK off, in line with the trimmed title that run returns.
    const auto updateOk = [this] { Btn_Ok->setEnabled(!Ed_Title->text().trimmed().isEmpty()); };
    connect(Ed_Title, &QLineEdit::textChanged, this, updateOk);
    updateOk();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Lab_Title);
    layout->addWidget(Ed_Title);
    layout->addLayout(iconRow);
    layout->addLayout(buttons);
    PrepareForm(this);
}

void TEnterTreeNode::setIcon(const QByteArray& icon) {
    // The bytes are stored even when they do not decode; only the preview is cleared then, so run
    // still returns them unchanged.
    m_icon = icon;
    QPixmap picture;
    if (!icon.isEmpty() && picture.loadFromData(icon))
        Img_Icon->setPixmap(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        Img_Icon->clear();
}

bool TEnterTreeNode::loadIconFile(const QString& path) {
    // Every format Qt reads (icons, bitmaps and others), whatever the extension says.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) {
        base::dialogs().message(
            base::MessageKind::Error,
            QStringLiteral("Le fichier « %1 » n'est pas une image lisible : l'icône reste "
                           "inchangée.")
                .arg(QFileInfo(path).fileName()));
        return false;
    }
    // KeepAspectRatio means a 32 x 16 image becomes 16 x 8, not a square; with m_keepSize set
    // (locations) the image keeps its own size.
    if (!m_keepSize && image.size() != QSize(16, 16))
        image = image.scaled(16, 16, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setIcon(imaging::IconToBmp(image));
    return true;
}

void TEnterTreeNode::chooseImage() {
    QFileDialog dialog(this, QStringLiteral("Sélection d'une image"), m_iconFolder,
                       QStringLiteral("tous les formats (*.ico *.bmp);;Icône (*.ico);;Bitmap (*.bmp)"));
    dialog.setObjectName(QStringLiteral("OpenDlg_Icon"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    // On cancel or with no file selected the current icon stays; a file that fails to load also
    // leaves it unchanged, after the error message.
    if (ExecModal(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        loadIconFile(dialog.selectedFiles().first());
}

bool TEnterTreeNode::run(QString& title, QByteArray& icon) {
    Ed_Title->setText(title);
    // The whole title is selected so typing replaces it; setIcon runs before the dialog shows so
    // the preview matches the incoming bytes.
    Ed_Title->selectAll();
    setIcon(icon);
    if (ExecModal(*this) != QDialog::Accepted)
        return false;
    // On cancel neither title nor icon is written, so the caller's values stay as they were.
    title = Ed_Title->text().trimmed();
    icon = m_icon;
    return true;
}

bool TEnterTreeNode::ask(QWidget* parent, QString& title, QByteArray& icon) {
    TEnterTreeNode dialog(parent);
    return dialog.run(title, icon);
}

} // namespace ui
