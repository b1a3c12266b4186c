/*
 * Builds the duplication dialog and runs the command that uses it. The constructor assembles a
 * hidden dossier box, a copy-count box with auto-repeat arrows, a code box seeded from the
 * settings and the stored code counter, and a check list of what to carry over. request() reads
 * those widgets into a contracts::DuplicationRequest. DuplicateCurrentContract posts the
 * contract's pending edit and runs the dialog. It then hands the request to
 * contracts::DuplicateContract under a progress box fed by its callback, and reopens the contract
 * dataset whether the copy succeeds or throws.
 */
#include "ui/TEnterDuplicate.h"

#include "base/Settings.h"
#include "contracts/CodeNumbering.h"
#include "db/TDataModule1.h"
#include "models/CheckListModel.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"
#include "ui/TWaitBox.h"
#include "ui/WaitCursor.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

// Makes a named line edit holding the given text and capped at maxLength characters; callers add
// any validator afterwards.
QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& text, int maxLength) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Auto-repeat makes a held arrow keep clicking, so the count runs on by one per repeat until a
// bound in changeCount stops it.
QToolButton* arrow(QWidget* parent, const char* name, Qt::ArrowType direction) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(direction);
    button->setAutoRepeat(true);
    return button;
}

} // namespace

TEnterDuplicate::TEnterDuplicate(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("EnterDuplicate"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Duplication"), Title);

    // Copies stay in the open dossier: the choice of another one is not offered.
    auto* dossierBox = new QGroupBox(QStringLiteral(" Dossier"), this);
    Ed_MainFile = lineEdit(dossierBox, "Ed_MainFile", QString(), 255);
    Btn_MainFile = new QToolButton(dossierBox);
    Btn_MainFile->setObjectName(QStringLiteral("Btn_MainFile"));
    auto* dossierRow = new QHBoxLayout(dossierBox);
    dossierRow->addWidget(Ed_MainFile, 1);
    dossierRow->addWidget(Btn_MainFile);
    dossierBox->hide();

    // The check list must exist before the layout below adds CheckList_Copy; the count and code
    // boxes are built inside the layout calls themselves.
    buildCheckList();
    QPushButton* ok = nullptr;
    auto* buttons = MakeOkCancel(this, ok, Btn_Cancel);
    Btn_Ok = ok;

    auto* top = new QHBoxLayout;
    top->addWidget(buildCountBox());
    top->addWidget(buildCodeBox(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(dossierBox);
    layout->addLayout(top);
    layout->addWidget(CheckList_Copy, 1);
    layout->addLayout(buttons);
    PrepareForm(this);
}

QWidget* TEnterDuplicate::buildCountBox() {
    auto* box = new QGroupBox(QStringLiteral(" Nombre de copie(s) "), this);
    Ed_Nb = lineEdit(box, "Ed_Nb", QStringLiteral("1"), 3);
    // Two characters can be typed (a sign included); the arrows go on up to 999.
    Ed_Nb->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]?|[0-9]{2}")), Ed_Nb));
    // The width is that of four zeros plus 12 pixels, fixed so the edit does not stretch with the
    // layout.
    Ed_Nb->setFixedWidth(Ed_Nb->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    DebutBtnH = arrow(box, "DebutBtnH", Qt::UpArrow);
    DebutBtnB = arrow(box, "DebutBtnB", Qt::DownArrow);
    // Each click, repeated ones included, moves the count by one through changeCount.
    connect(DebutBtnH, &QToolButton::clicked, this, [this] { changeCount(1); });
    connect(DebutBtnB, &QToolButton::clicked, this, [this] { changeCount(-1); });
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    arrows->addWidget(DebutBtnH);
    arrows->addWidget(DebutBtnB);
    auto* row = new QHBoxLayout(box);
    row->addWidget(Ed_Nb);
    row->addLayout(arrows);
    row->addStretch(1);
    return box;
}

QWidget* TEnterDuplicate::buildCodeBox() {
    const base::Settings& s = base::settings();
    auto* box = new QGroupBox(this);
    Check_Inc = new QCheckBox(QStringLiteral(" Incrémentation automatique "), box);
    Check_Inc->setObjectName(QStringLiteral("Check_Inc"));
    Ed_Prefix = lineEdit(box, "Ed_Prefix", s.codePrefix, 10);
    // The counter is the last number given: the copies start after it.
    Ed_Code = lineEdit(box, "Ed_Code",
                       contracts::PadNumber(contracts::ReadCodeCounter() + 1, s.formatCodeCount), 8);
    // Up to eight digits, matching the maximum length; an empty number is allowed and becomes 0 in
    // request().
    Ed_Code->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,8}")), Ed_Code));
    Ed_Sufix = lineEdit(box, "Ed_Sufix", s.codeSufix, 10);
    auto* grid = new QGridLayout(box);
    // The check box spans the three columns; the captions sit in row 1 above their edits in row 2.
    grid->addWidget(Check_Inc, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Préfixe"), box), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("Numéro"), box), 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Sufixe"), box), 1, 2);
    grid->addWidget(Ed_Prefix, 2, 0);
    grid->addWidget(Ed_Code, 2, 1);
    grid->addWidget(Ed_Sufix, 2, 2);
    return box;
}

void TEnterDuplicate::buildCheckList() {
    // The five captions follow the order of the Line enum, which request() uses as row indexes:
    // Images is row 0, Events row 4.
    m_lines = new models::CheckListModel(
        {QStringLiteral("Récupérer les images"), QStringLiteral("Récupérer les fichiers"),
         QStringLiteral("Personnes physiques"), QStringLiteral("Personnes morales"),
         QStringLiteral("Récupérer les événements")},
        this);
    CheckList_Copy = new QListView(this);
    CheckList_Copy->setObjectName(QStringLiteral("CheckList_Copy"));
    CheckList_Copy->setModel(m_lines);
    // Rows are only checked or unchecked, never edited in place.
    CheckList_Copy->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Popup_Check = new QMenu(CheckList_Copy);
    Popup_Check->setObjectName(QStringLiteral("Popup_Check"));
    Popup_Check->addAction(QStringLiteral("Tout sélectionner"), this,
                           [this] { m_lines->setAllChecked(true); });
    Popup_Check->addAction(QStringLiteral("Tout désélectionner"), this,
                           [this] { m_lines->setAllChecked(false); });
    CheckList_Copy->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested position is in viewport coordinates and is mapped to the screen before the
    // menu pops up.
    connect(CheckList_Copy, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { Popup_Check->popup(CheckList_Copy->viewport()->mapToGlobal(at)); });
}

void TEnterDuplicate::changeCount(int delta) {
    // Normalising first makes an empty or signed entry count as 1, so an up click on "-" gives "1"
    // and then "2".
    normaliseCount();
    const QString text = Ed_Nb->text();
    // The bounds are checked on the text: up stops at "999", down at "1". From "998", two up
    // clicks give "999" and then nothing.
    if ((delta > 0 && text == QLatin1String("999")) || (delta < 0 && text == QLatin1String("1")))
        return;
    Ed_Nb->setText(QString::number(text.toInt() + delta));
}

void TEnterDuplicate::normaliseCount() {
    // An empty field or one starting with a sign (the validator lets "-" and "-7" through) falls
    // back to one copy.
    const QString text = Ed_Nb->text();
    if (text.isEmpty() || text.startsWith(QLatin1Char('-')))
        Ed_Nb->setText(QStringLiteral("1"));
}

contracts::DuplicationRequest TEnterDuplicate::request() const {
    contracts::DuplicationRequest request;
    const QString count = Ed_Nb->text();
    // The same rule as normaliseCount, applied without touching the edit, so an empty or signed
    // entry yields 1 here too.
    request.count = count.isEmpty() || count.startsWith(QLatin1Char('-')) ? 1 : count.toInt();
    request.increment = Check_Inc->isChecked();
    request.prefix = Ed_Prefix->text();
    request.suffix = Ed_Sufix->text();
    // An empty number gives 0, since toLongLong returns 0 for text that is not a number.
    request.firstNumber = Ed_Code->text().toLongLong();
    request.images = m_lines->isChecked(Images);
    request.files = m_lines->isChecked(Files);
    request.people = m_lines->isChecked(People);
    request.companies = m_lines->isChecked(Companies);
    request.events = m_lines->isChecked(Events);
    return request;
}

void TEnterDuplicate::accept() {
    // Leaves the edit showing the count that request() will carry.
    normaliseCount();
    QDialog::accept();
}

void DuplicateCurrentContract(QWidget* parent) {
    db::TDataModule1& module = db::openDataModule1();
    db::Dataset& contract = module.Contract;
    // With a closed or empty contract dataset the command silently does nothing.
    if (!contract.isOpen() || db::IsDatasetEmpty(contract))
        return;
    // The copies are made from the stored row: what the user typed goes in first.
    db::PostIfEditing(contract);
    TEnterDuplicate dialog(parent);
    // Cancelling ends the command before any progress box is shown or any copy is made.
    if (ExecModal(dialog) != QDialog::Accepted)
        return;
    const contracts::DuplicationRequest request = dialog.request();
    // Taken after the post, from the row still current; it names the source of every copy.
    const qint64 source = contract.currentKey();

    const QString message = QStringLiteral("Duplication en cours ...");
    TWaitBox box(parent);
    // One step more than the copies: step 1 is shown at once, and after the n-th copy the box
    // steps to n + 1, so with 3 copies it goes 1, 2, 3, 4.
    box.start(QString(), message, request.count + 1);
    box.Gauge->setMinimum(1);
    box.step(message, 1);
    // The wait cursor is held until the function returns or the exception leaves it.
    const WaitCursor waiting;
    try {
        contracts::DuplicateContract(module, source, request,
                                     [&box, &message](int made) { box.step(message, made + 1); });
    } catch (...) {
        // The copies made before the failure are in the dossier: the dataset shows them too.
        box.close();
        db::ReopenKeepingPosition(contract);
        throw;
    }
    box.close();
    // On success the dataset is reopened too, so the new copies appear in it.
    db::ReopenKeepingPosition(contract);
}

} // namespace ui
