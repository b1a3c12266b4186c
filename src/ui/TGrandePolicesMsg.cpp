/*
 * Warns at start-up when the screen draws larger than 96 dpi. ScreenScalePercent turns a screen's
 * logical dpi and device pixel ratio into a percentage. RunLargeFontsCheck takes that percentage
 * and the stored hidden flag, then either stays silent, writes the notice through the user
 * dialogs, or shows TGrandePolicesMsg modally. It returns the state of the dialog's tick box as
 * the flag to store.
 */
#include "ui/TGrandePolicesMsg.h"

#include "base/UserDialogs.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

// Both ways of warning use this one text, so the modal notice and the unattended message say the
// same thing.
QString TGrandePolicesMsg::noticeText() {
    return QStringLiteral(
        "Votre système d'exploitation est configuré pour utiliser de grandes polices de caractères.\n\n"
        "Ce logiciel a été conçu pour la taille normale des polices (96 ppp) : certaines fenêtres "
        "peuvent s'afficher de façon incorrecte.\n\n"
        "Nous vous conseillons de choisir le réglage \"Taille normale\" dans les paramètres d'affichage, "
        "ou d'utiliser une résolution d'écran plus faible, par exemple 1024x768.");
}

// Both the title-bar cross and Fermer accept; callers read only Check_Hide, never the dialog's
// result.
TGrandePolicesMsg::TGrandePolicesMsg(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("GrandePolicesMsg"));

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("TitleBar"));
    Title = new QLabel(QStringLiteral(" Détection de grandes polices"), titleBar);
    Title->setObjectName(QStringLiteral("Title"));
    auto* exit = new QToolButton(titleBar);
    exit->setObjectName(QStringLiteral("Exit"));
    exit->setText(QStringLiteral("×"));
    connect(exit, &QToolButton::clicked, this, &QDialog::accept);
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->addWidget(Title, 1);
    titleLayout->addWidget(exit);

    Memo_Text = new QPlainTextEdit(noticeText(), this);
    Memo_Text->setObjectName(QStringLiteral("Memo_Text"));
    Memo_Text->setReadOnly(true);
    Memo_Text->setMinimumSize(420, 150);

    Check_Hide = new QCheckBox(QStringLiteral("Ne afficher ce message"), this);
    Check_Hide->setObjectName(QStringLiteral("Check_Hide"));
    Btn_Close = new QPushButton(QStringLiteral("&Fermer"), this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));
    Btn_Close->setDefault(true);
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check_Hide, 1);
    bottom->addWidget(Btn_Close);
    AddResizeGrip(this, bottom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(Memo_Text, 1);
    layout->addLayout(bottom);

    PrepareForm(this);
}

// Example: a logical dpi of 96 at ratio 1.25 gives 96 × 1.25 × 100 / 96 = 125, and 120 dpi at
// ratio 1 also gives 125. A zero or negative input counts as the normal 100, so it never brings
// the notice.
int ScreenScalePercent(double logicalDpi, double devicePixelRatio) {
    if (logicalDpi <= 0 || devicePixelRatio <= 0)
        return 100;
    return qRound(logicalDpi * devicePixelRatio * 100.0 / 96.0);
}

int ScreenScalePercent(const QScreen* screen) {
    return screen ? ScreenScalePercent(screen->logicalDotsPerInchX(), screen->devicePixelRatio()) : 100;
}

// The hidden flag is checked first, so a user who asked for silence is not warned again, whatever
// the scale.
bool RunLargeFontsCheck(QWidget* parent, int scalePercent, bool alreadyHidden, bool interactive) {
    if (alreadyHidden)
        return true;
    if (scalePercent <= 100)
        return false;
    if (!interactive) {
        base::dialogs().message(base::MessageKind::Information, TGrandePolicesMsg::noticeText());
        return false;
    }
    // The dialog is kept on the stack so its tick box can still be read after the modal loop ends.
    TGrandePolicesMsg notice(parent);
    ExecModal(notice);
    return notice.Check_Hide->isChecked();
}

} // namespace ui
