/*
 * Builds the fast search dialog as fifteen grid rows. Each row has a read-only field box, a
 * read-only operator box and an editable value box, and each box has a drop-down button that fills
 * it from a pick list. The field and value lists come from the current dossier through the main
 * data module, and the value list depends on the field already in that row. updateOk re-checks the
 * rows whenever a field or value changes, and accept copies all fifteen rows into the shared
 * fast-search criteria.
 */
#include "ui/TFastSearchEngine.h"

#include "base/Globals.h"
#include "db/TDataModule1.h"
#include "search/CriterionChecks.h"
#include "search/FastSearchCriteria.h"
#include "search/SearchLists.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/EnterClicks.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace ui {

namespace {

const QStringList Operators{QStringLiteral("="), QStringLiteral(">"), QStringLiteral("<"),
                            QStringLiteral(">="), QStringLiteral("<=")};

// Object names carry the one-based row on two digits: "Ed_Field" with index 0 gives "Ed_Field01",
// and with index 14 gives "Ed_Field15".
QString rowName(const char* prefix, int index) {
    return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(index + 1, 2, 10, QLatin1Char('0'));
}

QToolButton* pickButton(QWidget* parent, const QString& name) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(Qt::DownArrow);
    // NoFocus keeps the arrow buttons out of the tab order and stops them taking focus from the
    // boxes when clicked.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QLineEdit* box(QWidget* parent, const QString& name, bool readOnly) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    return edit;
}

} // namespace

TFastSearchEngine::TFastSearchEngine(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FastSearchEngine"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Recherche rapide"), Title);

    auto* grid = new QGridLayout;
    Lab_Field = new QLabel(QStringLiteral("Champs"), this);
    Lab_Field->setObjectName(QStringLiteral("Lab_Field"));
    Lab_Operator = new QLabel(QStringLiteral("Opérateur"), this);
    Lab_Operator->setObjectName(QStringLiteral("Lab_Operator"));
    Lab_Data = new QLabel(QStringLiteral("Données"), this);
    Lab_Data->setObjectName(QStringLiteral("Lab_Data"));
    grid->addWidget(Lab_Field, 0, 0);
    grid->addWidget(Lab_Operator, 0, 2);
    grid->addWidget(Lab_Data, 0, 4);
    for (int index = 0; index < RowCount; ++index)
        addRow(index, grid);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(4, 4);

    Lab_Like =
        new QLabel(QStringLiteral("(Utilisez le symbole % pour effectuer une recherche partielle)"), this);
    Lab_Like->setObjectName(QStringLiteral("Lab_Like"));
    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(grid);
    layout->addWidget(Lab_Like);
    layout->addLayout(buttons);

    const QStringList fields = search::DefaultFastSearchFields();
    // QStringList::value returns an empty string past the end, so a default list shorter than
    // fifteen leaves the remaining field boxes blank.
    for (int index = 0; index < RowCount; ++index)
        Ed_Field[size_t(index)]->setText(fields.value(index));
    updateOk();
    PrepareForm(this);
}

void TFastSearchEngine::addRow(int index, QGridLayout* grid) {
    const auto i = size_t(index);
    Ed_Field[i] = box(this, rowName("Ed_Field", index), true);
    // ClickFocus keeps the read-only field boxes out of the tab order while still letting a click
    // focus them.
    Ed_Field[i]->setFocusPolicy(Qt::ClickFocus);
    Ed_Field[i]->setMinimumWidth(190);
    Btn_Field[i] = pickButton(this, rowName("Btn_Field", index));
    Ed_Operator[i] = box(this, rowName("Ed_Operator", index), true);
    Ed_Operator[i]->setMaxLength(12);
    // Every row starts with "=", which is also the first entry of Operators.
    Ed_Operator[i]->setText(QStringLiteral("="));
    Ed_Operator[i]->setFixedWidth(48);
    Btn_Operator[i] = pickButton(this, rowName("Btn_Operator", index));
    Ed_Data[i] = box(this, rowName("Ed_Data", index), false);
    Ed_Data[i]->setMinimumWidth(220);
    Btn_Data[i] = pickButton(this, rowName("Btn_Data", index));

    connect(Btn_Field[i], &QToolButton::clicked, this, [this, index] { pickField(index); });
    connect(Btn_Operator[i], &QToolButton::clicked, this, [this, index] { pickOperator(index); });
    connect(Btn_Data[i], &QToolButton::clicked, this, [this, index] { pickData(index); });
    ClickOnEnter(Ed_Field[i], Btn_Field[i]);
    ClickOnEnter(Ed_Operator[i], Btn_Operator[i]);
    ClickOnEnter(Ed_Data[i], Btn_Data[i]);
    // Operator changes are not connected: only the field and value take part in IsValidCriterion.
    connect(Ed_Field[i], &QLineEdit::textChanged, this, &TFastSearchEngine::updateOk);
    connect(Ed_Data[i], &QLineEdit::textChanged, this, &TFastSearchEngine::updateOk);

    const int line = index + 1;
    grid->addWidget(Ed_Field[i], line, 0);
    grid->addWidget(Btn_Field[i], line, 1);
    grid->addWidget(Ed_Operator[i], line, 2);
    grid->addWidget(Btn_Operator[i], line, 3);
    grid->addWidget(Ed_Data[i], line, 4);
    grid->addWidget(Btn_Data[i], line, 5);
}

void TFastSearchEngine::pickField(int index) {
    RunCommand([this, index] {
        db::TDataModule1* module = db::dataModule1();
        // Without the data module there is no list to show, and the button does nothing.
        if (!module)
            return;
        ShowPickList(Ed_Field[size_t(index)], false,
                     search::FieldLabelList(module->connection(), base::globals().currentDossierId), nullptr,
                     QString(), QString());
    });
}

void TFastSearchEngine::pickOperator(int index) {
    ShowPickList(Ed_Operator[size_t(index)], false, Operators, nullptr, QString(), QString());
}

void TFastSearchEngine::pickData(int index) {
    RunCommand([this, index] {
        db::TDataModule1* module = db::dataModule1();
        if (!module)
            return;
        ShowPickList(Ed_Data[size_t(index)], false,
                     search::DistinctValueList(module->connection(), base::globals().currentDossierId,
                                               Ed_Field[size_t(index)]->text()),
                     nullptr, QString(), QString());
    });
}

void TFastSearchEngine::updateOk() {
    // The rows and their connections are built before MakeOkCancel sets Btn_Ok, so calls made
    // before then must return early.
    if (!Btn_Ok)
        return;
    bool anyValue = false;
    bool allValid = true;
    for (int index = 0; index < RowCount; ++index) {
        const QString value = Ed_Data[size_t(index)]->text();
        // Rows with an empty value are skipped. For example, rows 1 and 3 filled and valid with
        // the rest empty enables OK; one invalid filled row disables it; all rows empty also
        // disables it.
        if (value.isEmpty())
            continue;
        anyValue = true;
        allValid = allValid && search::IsValidCriterion(Ed_Field[size_t(index)]->text(), value);
    }
    Btn_Ok->setEnabled(anyValue && allValid);
}

void TFastSearchEngine::accept() {
    // accept can be reached other than through the OK button, so the same rule is checked again
    // here.
    if (!Btn_Ok->isEnabled())
        return;
    search::FastSearchCriteria& criteria = search::fastSearchCriteria();
    // The previous criteria are cleared, then all fifteen rows are passed as rows 1 to 15, empty
    // values included.
    criteria.clear();
    for (int index = 0; index < RowCount; ++index) {
        const auto i = size_t(index);
        criteria.setRow(index + 1, Ed_Field[i]->text(), Ed_Data[i]->text(), Ed_Operator[i]->text());
    }
    QDialog::accept();
}

} // namespace ui
