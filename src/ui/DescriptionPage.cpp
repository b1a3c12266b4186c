/*
 * Builds the description page of a contract: a grid of fields bound through the shared
 * FieldBinding, with pick lists, date pickers, step buttons, a category chooser and two party
 * panels. Each button's work is handed to m_run. The pick, date, count and category actions first
 * check hasRow, so they never touch the Contract dataset without a current row. Party and category
 * changes update the NavigationTree, and category changes post the row. PickInto is also used by
 * the custom fields page.
 */
#include "ui/DescriptionPage.h"

#include "base/UserDialogs.h"
#include "contracts/NavigationRules.h"
#include "contracts/RecordEditing.h"
#include "db/TDataModule1.h"
#include "ui/GridView.h"
#include "ui/NavigationTree.h"
#include "ui/PartyPanel.h"
#include "ui/PickList.h"
#include "ui/TComboList.h"
#include "ui/TListParty.h"
#include "ui/TSelectTree.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <iterator>

namespace ui {

namespace {

db::Dataset& contract() {
    return db::dataModule1()->Contract;
}

// Captions with accents are written as UTF-8 literals and converted here.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

// Opens the pick list only with a current row and an open module. It passes the Contract dataset,
// the field and the list column to ShowPickList.
void PickInto(FieldBinding& binding, QLineEdit* edit, const QString& field, const QString& comboColumn) {
    if (binding.hasRow() && db::dataModule1())
        ShowPickList(edit, true, {}, &contract(), field, comboColumn);
}

DescriptionPage::DescriptionPage(FieldBinding& binding, NavigationTree& tree, CommandRunner run,
                                 QWidget* parent)
    : QWidget(parent), m_binding(binding), m_tree(tree), m_run(std::move(run)) {
    using Form = FieldBinding::Form;
    setObjectName(QStringLiteral("Page_Description"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);

    // The designation edit comes back through the out-pointer, so its label can be tied to it.
    // Grid lines: 0 designation, 1 number and reference, 2 code and support, 3 to 5 dates and
    // counts, 6 tacit renewal, 7 category, 8 parties, 9 the hidden renewal.
    QWidget* designation = pickListRow(QStringLiteral("Ed_Designation"), QStringLiteral("Btn_Designation"),
                                       QStringLiteral("Title"), QStringLiteral("Contract_Title"), false,
                                       &Ed_Designation, text("Désignations"));
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Designation"), text("Désignation"), Ed_Designation),
                    0, 0);
    grid->addWidget(designation, 0, 1, 1, 3);
    QLineEdit* number = m_binding.newEdit(this, QStringLiteral("Ed_No"), QStringLiteral("NoContract"),
                                          Form::Text, false, 128);
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_No"), text("N° du contrat"), number), 1, 0);
    grid->addWidget(number, 1, 1);
    QLineEdit* reference = m_binding.newEdit(this, QStringLiteral("Ed_Reference"),
                                             QStringLiteral("Reference"), Form::Text, false, 128);
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Reference"), text("Référence"), reference), 1, 2);
    grid->addWidget(reference, 1, 3);
    QLineEdit* code =
        m_binding.newEdit(this, QStringLiteral("Ed_Code"), QStringLiteral("Code"), Form::Text, false, 128);
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Code"), QStringLiteral("Code"), code), 2, 0);
    grid->addWidget(code, 2, 1);
    QLineEdit* support = nullptr;
    QWidget* supportRow =
        pickListRow(QStringLiteral("Ed_Support"), QStringLiteral("Btn_Support"), QStringLiteral("Support"),
                    QStringLiteral("Contract_Support"), true, &support, QStringLiteral("Support"));
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Support"), QStringLiteral("Support"), support), 2,
                    2);
    grid->addWidget(supportRow, 2, 3);
    const std::array<QLineEdit*, 3> dates = addDates(grid);
    const std::array<QLineEdit*, 3> counts = addCounts(grid);

    auto* tacit = new QCheckBox(QStringLiteral("Tacite reconduction"), this);
    tacit->setObjectName(QStringLiteral("Check_TacitRenewal"));
    // The check box is bound to TacitRenewal like the edits, through the same binding.
    m_binding.bind(tacit, QStringLiteral("TacitRenewal"));
    grid->addWidget(tacit, 6, 1, 1, 3);

    addCategory(grid);
    addParties(grid);

    // Renewal is kept, and shown nowhere for now: its controls exist, hidden.
    QLineEdit* renewalEdit = nullptr;
    // Built like the other pick-list rows, then hidden with its label.
    QWidget* renewal =
        pickListRow(QStringLiteral("Ed_Renewal"), QStringLiteral("Btn_Renewal"), QStringLiteral("Renewal"),
                    QStringLiteral("Contract_Renewal"), true, &renewalEdit, QStringLiteral("Renouvellement"));
    QLabel* renewalLabel =
        FieldLabel(this, QStringLiteral("Lab_Renewal"), QStringLiteral("Renouvellement"), renewalEdit);
    grid->addWidget(renewalLabel, 9, 0);
    grid->addWidget(renewal, 9, 1, 1, 3);
    renewalLabel->hide();
    renewal->hide();

    // Tab goes through the fields as they read, line by line; the buttons beside them are not stops.
    QWidget* const order[] = {Ed_Designation, number,    reference, code,      support, dates[0],   counts[0],
                              dates[1],       counts[1], dates[2],  counts[2], tacit,   Ed_Category};
    // Each pair links one widget to the next: 13 widgets give 12 setTabOrder calls, from
    // Ed_Designation to Ed_Category.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Extra width goes to the text fields; dates and numbers keep the width of their values.
    grid->setRowStretch(8, 1);
    grid->setColumnStretch(1, 3);
    grid->setColumnStretch(3, 2);
}

// Builds a bound edit with a list button. The button and the Enter key fill the edit from the pick
// list, and a double click edits the list titled listTitle. The edit is handed back only when
// created is not null. The grid receives the combined row widget.
QWidget* DescriptionPage::pickListRow(const QString& edit, const QString& button, const QString& field,
                                      const QString& column, bool readOnly, QLineEdit** created,
                                      const QString& listTitle) {
    QLineEdit* bound = m_binding.newEdit(this, edit, field, FieldBinding::Form::Text, readOnly, 128);
    QToolButton* list = CommandButton(this, button, QStringLiteral("picklist"), QStringLiteral("Liste"));
    connect(list, &QToolButton::clicked, this, [this, bound, field, column] {
        m_run([this, bound, field, column] { PickInto(m_binding, bound, field, column); });
    });
    OnEnterKey(bound, [list] { list->click(); });
    // A double-click edits the list itself.
    OnDoubleClick(bound, [this, listTitle, column] {
        m_run([this, listTitle, column] { EditPickList(window(), listTitle, column); });
    });
    if (created)
        *created = bound;
    return EditWithButtons(this, bound, {list});
}

namespace {

// A width that shows the sample text whole in the edit.
int widthFor(const QLineEdit* edit, const QString& sample) {
    // Adds a margin of 12 pixels to the sample's text advance.
    return edit->fontMetrics().horizontalAdvance(sample) + 12;
}

} // namespace

std::array<QLineEdit*, 3> DescriptionPage::addDates(QGridLayout* grid) {
    const struct {
        const char *edit, *button, *label, *caption, *field;
    } dates[] = {{"Ed_Date_Sign", "Btn_Date_Sign", "Lab_Date_Sign", "Date (signature)", "Date_Sign"},
                 {"Ed_Date_Start", "Btn_Date_Start", "Lab_Date_Start", "Date (effet)", "Date_Start"},
                 {"Ed_Date_Term", "Btn_Date_Term", "Lab_Date_Term", "Date (échéance)", "Date_Term"}};
    std::array<QLineEdit*, 3> edits{};
    int line = 3;
    for (const auto& date : dates) {
        const QString field = QString::fromLatin1(date.field);
        QLineEdit* edit =
            m_binding.newEdit(this, QString::fromLatin1(date.edit), field, FieldBinding::Form::Date);
        edit->setFixedWidth(widthFor(edit, QStringLiteral("00/00/00000")));
        QToolButton* button = CommandButton(this, QString::fromLatin1(date.button), QStringLiteral("date"),
                                            QStringLiteral("Calendrier"));
        connect(button, &QToolButton::clicked, this,
                [this, edit, field] { m_run([this, edit, field] { pickDate(edit, field); }); });
        OnEnterKey(edit, [button] { button->click(); });
        grid->addWidget(FieldLabel(this, QString::fromLatin1(date.label), text(date.caption), edit), line, 0);
        grid->addWidget(EditWithButtons(this, edit, {button}), line, 1);
        edits[static_cast<size_t>(line - 3)] = edit;
        ++line;
    }
    return edits;
}

std::array<QLineEdit*, 3> DescriptionPage::addCounts(QGridLayout* grid) {
    const struct {
        const char *edit, *inc, *dec, *label, *caption, *field;
    } counts[] = {{"Ed_Length", "Btn_Length_Inc", "Btn_Length_Dec", "Lab_Length", "Durée (mois)", "Length"},
                  {"Ed_Alarm", "Btn_Alarm_Inc", "Btn_Alarm_Dec", "Lab_Alarm", "Alerte (mois)", "Alarm"}};
    std::array<QLineEdit*, 3> edits{};
    int line = 3;
    for (const auto& count : counts) {
        const QString field = QString::fromLatin1(count.field);
        QLineEdit* edit =
            m_binding.newEdit(this, QString::fromLatin1(count.edit), field, FieldBinding::Form::Number);
        edit->setFixedWidth(widthFor(edit, QStringLiteral("00000")));
        QToolButton* inc = CommandButton(this, QString::fromLatin1(count.inc), QStringLiteral("inc"),
                                         QStringLiteral("Augmenter (flèche haut)"));
        QToolButton* dec = CommandButton(this, QString::fromLatin1(count.dec), QStringLiteral("dec"),
                                         QStringLiteral("Diminuer (flèche bas)"));
        // Each button steps the field through stepCount: up for inc, down for dec.
        connect(inc, &QToolButton::clicked, this,
                [this, field] { m_run([this, field] { stepCount(field, true); }); });
        connect(dec, &QToolButton::clicked, this,
                [this, field] { m_run([this, field] { stepCount(field, false); }); });
        // The buttons are no Tab stops: the arrow keys do their work in the field.
        OnKey(edit, Qt::Key_Up, [inc] { inc->click(); });
        OnKey(edit, Qt::Key_Down, [dec] { dec->click(); });
        grid->addWidget(FieldLabel(this, QString::fromLatin1(count.label), text(count.caption), edit), line,
                        2);
        grid->addWidget(EditWithButtons(this, edit, {inc, dec}), line, 3);
        edits[static_cast<size_t>(line - 3)] = edit;
        ++line;
    }
    // The amount has no buttons, and its width fits the sample with cents and the euro sign.
    QLineEdit* amount = m_binding.newEdit(this, QStringLiteral("Ed_AnnualCost"), QStringLiteral("AnnualCost"),
                                          FieldBinding::Form::Amount);
    amount->setFixedWidth(widthFor(amount, QStringLiteral("00000000,00 €")));
    grid->addWidget(
        FieldLabel(this, QStringLiteral("Lab_AnnualCost"), QStringLiteral("Montant annuel"), amount), line,
        2);
    grid->addWidget(EditWithButtons(this, amount, {}), line, 3);
    edits[2] = amount;
    return edits;
}

// The category edit is read-only. It changes only through the select button (which Enter clicks)
// and is cleared by the remove button.
void DescriptionPage::addCategory(QGridLayout* grid) {
    Ed_Category = m_binding.newEdit(this, QStringLiteral("Ed_Category"), QStringLiteral("Category"),
                                    FieldBinding::Form::Text, true);
    QToolButton* select =
        CommandButton(this, QStringLiteral("Btn_Select_Category"), QStringLiteral("select_category"),
                      text("Sélectionner une catégorie"));
    connect(select, &QToolButton::clicked, this, [this] { m_run([this] { selectCategory(); }); });
    QToolButton* remove = CommandButton(this, QStringLiteral("Btn_Delete_Category"),
                                        QStringLiteral("delete_category"), text("Supprimer la catégorie"));
    connect(remove, &QToolButton::clicked, this, [this] { m_run([this] { removeCategory(); }); });
    OnEnterKey(Ed_Category, [select] { select->click(); });
    grid->addWidget(FieldLabel(this, QStringLiteral("Lab_Category"), text("Catégorie"), Ed_Category), 7, 0);
    grid->addWidget(EditWithButtons(this, Ed_Category, {select, remove}), 7, 1, 1, 3);
}

// The two panels share the line with equal stretch. When a panel reports changed links, the tree
// recaptions its "people" or "company" nodes.
void DescriptionPage::addParties(QGridLayout* grid) {
    auto* parties = new QHBoxLayout;
    People = new PartyPanel(contracts::PartyKind::People, m_run, this);
    Companies = new PartyPanel(contracts::PartyKind::Company, m_run, this);
    for (PartyPanel* panel : {People, Companies}) {
        connect(panel, &PartyPanel::linksChanged, this, [this](contracts::PartyKind kind) {
            m_tree.RecaptionNodes(kind == contracts::PartyKind::People ? QStringLiteral("people")
                                                                       : QStringLiteral("company"));
        });
        parties->addWidget(panel, 1);
    }
    grid->addLayout(parties, 8, 0, 1, 4);
}

// Both panels are reloaded with the same call that openPartyDirectory makes for one of them.
void DescriptionPage::loadParties() {
    People->load(-1);
    Companies->load(-1);
}

// Any pending edit of the contract is posted before the directory opens.
void DescriptionPage::openPartyDirectory(contracts::PartyKind kind) {
    if (db::TDataModule1* module = db::dataModule1())
        db::PostIfEditing(module->Contract);
    ShowPartyDirectory(window(), kind);
    // Nothing may be started in the window while its grid is rebuilt.
    QWidget* shell = window();
    // The Enable guard re-enables the window when the function exits, also when load or
    // RecaptionNodes throws. It does so only if the window was enabled before, so a window already
    // disabled stays disabled.
    const bool wasEnabled = shell->isEnabled();
    shell->setEnabled(false);
    struct Enable {
        QWidget* shell;
        bool enable;
        ~Enable() {
            if (enable)
                shell->setEnabled(true);
        }
    } enable{shell, wasEnabled};
    const bool people = kind == contracts::PartyKind::People;
    (people ? People : Companies)->load(-1);
    m_tree.RecaptionNodes(people ? QStringLiteral("people") : QStringLiteral("company"));
}

void DescriptionPage::refreshPartyStates(bool contractShown) {
    People->refreshStates(contractShown);
    Companies->refreshStates(contractShown);
}

void DescriptionPage::pickDate(QLineEdit* edit, const QString& field) {
    if (m_binding.hasRow())
        ShowDatePicker(edit, &contract(), field);
}

// Puts the row in edit mode if it is browsing, then writes the stepped value. Nothing is posted
// here.
void DescriptionPage::stepCount(const QString& field, bool up) {
    if (!m_binding.hasRow())
        return;
    db::Dataset& rows = contract();
    db::EditIfBrowsing(rows);
    const QVariant value = rows.value(field);
    rows.setValue(field, up ? contracts::IncrementedCount(value) : contracts::DecrementedCount(value));
}

// The chooser starts on the current category, and cancelling changes nothing.
void DescriptionPage::selectCategory() {
    if (!m_binding.hasRow())
        return;
    db::Dataset& rows = contract();
    const QString current = rows.text(QStringLiteral("Category"));
    QString chosen = current;
    if (!TSelectTree::choose(window(), QStringLiteral("Sélectionnez un dossier"), chosen))
        return;
    // Any pending edit is posted first. The tree is then updated only when the category changed:
    // the contract's category node is removed and inserted again under the chosen one, with a
    // caption built from Title, NoContract and State.
    db::PostIfEditing(rows);
    if (chosen != current) {
        m_tree.RemoveContractNodes(QStringLiteral("contract"), QStringLiteral("category"), rows.currentKey());
        m_tree.InsertContractNode(QStringLiteral("category"), chosen, rows.currentKey(),
                                  contracts::ContractNodeCaption(rows.text(QStringLiteral("Title")),
                                                                 rows.text(QStringLiteral("NoContract")),
                                                                 rows.text(QStringLiteral("State"))));
    }
    // The category is written and posted even when it is unchanged.
    db::EditIfBrowsing(rows);
    rows.setValue(QStringLiteral("Category"), chosen);
    rows.post();
}

// Asks for confirmation first. The tree node is removed before the field is cleared and the row
// posted.
void DescriptionPage::removeCategory() {
    if (!m_binding.hasRow() ||
        !base::dialogs().confirm(QStringLiteral("Désirez-vous supprimer le dossier sélectionné ?")))
        return;
    db::Dataset& rows = contract();
    m_tree.RemoveContractNodes(QStringLiteral("contract"), QStringLiteral("category"), rows.currentKey());
    db::EditIfBrowsing(rows);
    rows.setValue(QStringLiteral("Category"), QString());
    rows.post();
}

} // namespace ui
