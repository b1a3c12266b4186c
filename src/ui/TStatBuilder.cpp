/*
 * Builds the statistics editor on top of ScriptBuilder: a field tree read from the statistics tree
 * definition, a reference-field line, a read-only type box, and the field and filter lists with
 * their buttons. The type box holds either the count text or a "sum (label)" text, and typeChanged
 * turns that text into m_valueColumn. script() writes m_valueColumn together with the reference
 * line, the fields and the filters. setScript goes the other way, parsing a script back into the
 * lists, the reference and the type text. updateButtons enables Ok only once a title and a
 * reference field are both set.
 */
#include "ui/TStatBuilder.h"

#include "base/AppError.h"
#include "base/TextCatalogue.h"
#include "builders/DefinitionFile.h"
#include "builders/FieldLine.h"
#include "builders/FieldTree.h"
#include "models/FieldTreeModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/Icons.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"
#include "ui/TStatFilter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace ui {

namespace {

// The type text for counting, e.g. "Compteur (Id)" with the default catalogue text; typeTexts
// lists it first, and typeChanged treats any text that does not start with sumWord() as this one.
QString countText() {
    return base::GetText(QStringLiteral("StatBuilder"), QStringLiteral("String2"),
                         QStringLiteral("Compteur")) +
           QLatin1String(" (Id)");
}

// Prefix of every sum type text; typeChanged recognises a sum by this prefix alone, so the count
// text must not begin with it.
QString sumWord() {
    return base::GetText(QStringLiteral("StatBuilder"), QStringLiteral("String1"), QStringLiteral("Somme"));
}

// Made non-auto-default so that none of the builder's buttons becomes the dialog's default button
// when it takes focus.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* made = new QPushButton(caption, parent);
    made->setObjectName(QLatin1String(name));
    made->setAutoDefault(false);
    return made;
}

} // namespace

TStatBuilder::TStatBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent)
    : ScriptBuilder(connection, dossierId, builders::QueryBuilderLists(builders::ScriptWords::statistics()),
                    parent) {
    setObjectName(QStringLiteral("StatBuilder"));
    QWidget* titleBar = MakeTitleBar(this, QStringLiteral("  Création de statistique"), Title);

    const QString fieldsTree = builders::StatFieldsTreeDefPath();
    auto* fields = new models::FieldTreeModel(
        builders::LoadFieldTree(fieldsTree, QStringLiteral("Stat"), connection, dossierId),
        models::FieldTreeModel::Icons{TreeImage(1), TreeImage(0), TreeImage(3)}, this);
    // m_sums lists the number fields a statistic can sum; m_countColumn is the column written when
    // it counts, taken from the statistics database definition.
    m_sums = builders::SumFieldsOf(builders::ReadDefinitionLines(fieldsTree), QStringLiteral("Stat"));
    m_countColumn = builders::DataBaseDefinition::load(builders::StatDataBaseDefPath()).countColumn();

    Lab_Title = new QLabel(QStringLiteral("Nom de la statistique"), this);
    Lab_Title->setObjectName(QStringLiteral("Lab_Title"));
    Ed_Title = new QLineEdit(this);
    Ed_Title->setObjectName(QStringLiteral("Ed_Title"));
    Ed_Title->setMaxLength(128);
    makeFieldTree(fields);
    tree_Fields->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Double-clicking a tree field adds it to the field list directly, not through RunCommand.
    connect(tree_Fields, &QTreeView::doubleClicked, this, [this] { addField(); });

    Btn_StatField = button(this, "Btn_StatField", QStringLiteral(" Champ de référence  "));
    Ed_StatField = new QLineEdit(this);
    Ed_StatField->setObjectName(QStringLiteral("Ed_StatField"));
    Ed_StatField->setReadOnly(true);
    // Starts on the count type; its textChanged is connected only further down, which is why
    // typeChanged is called explicitly at the end of the constructor.
    Ed_TypeStat = new QLineEdit(countText(), this);
    Ed_TypeStat->setObjectName(QStringLiteral("Ed_TypeStat"));
    Ed_TypeStat->setReadOnly(true);
    Btn_TypeStat = button(this, "Btn_TypeStat", QString());
    Btn_TypeStat->setIcon(ButtonIcon(QStringLiteral("picklist")));
    makeLists();
    Btn_AddField = button(this, "Btn_AddField", QStringLiteral("Ajouter un champ"));
    Btn_DeleteField = button(this, "Btn_DeleteField", QStringLiteral("Retirer un champ"));
    Btn_SortField = button(this, "Btn_SortField", QStringLiteral("Appliquer un tri"));
    Btn_TopField = button(this, "Btn_TopField", QStringLiteral("Monter"));
    Btn_BottomField = button(this, "Btn_BottomField", QStringLiteral("Descendre"));
    Btn_AddFilter = button(this, "Btn_AddFilter", QStringLiteral("Ajouter un filtre"));
    Btn_DeleteFilter = button(this, "Btn_DeleteFilter", QStringLiteral("Retirer un filtre"));
    Btn_AndOr = button(this, "Btn_AndOr", QStringLiteral("ET/OU"));
    QHBoxLayout* okCancel = MakeOkCancel(this, Btn_Ok, Btn_Cancel);

    makeSortMenu(m_lists.words().ascending, m_lists.words().descending);

    // Turns a member command into a click handler that runs it inside RunCommand; moving fields
    // and picking the type are connected without that wrapper.
    const auto command = [this](QPushButton* b, void (TStatBuilder::*run)()) {
        connect(b, &QPushButton::clicked, this, [this, run] { RunCommand([this, run] { (this->*run)(); }); });
    };
    command(Btn_StatField, &TStatBuilder::takeReferenceField);
    command(Btn_AddField, &TStatBuilder::addField);
    command(Btn_DeleteField, &TStatBuilder::deleteField);
    command(Btn_AddFilter, &TStatBuilder::addFilter);
    command(Btn_DeleteFilter, &TStatBuilder::deleteFilter);
    command(Btn_AndOr, &TStatBuilder::toggleLink);
    connect(Btn_TopField, &QPushButton::clicked, this, [this] { moveField(-1); });
    connect(Btn_BottomField, &QPushButton::clicked, this, [this] { moveField(1); });
    connect(Btn_TypeStat, &QPushButton::clicked, this, [this] { pickType(); });
    connect(Ed_TypeStat, &QLineEdit::textChanged, this, [this](const QString& t) { typeChanged(t); });
    connect(Ed_Title, &QLineEdit::textChanged, this, [this] { updateButtons(); });
    connect(lst_Fields, &QListView::doubleClicked, this, [this] { RunCommand([this] { addFilter(); }); });
    connect(tree_Fields->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { updateButtons(); });
    // Watched so that Enter in the read-only type box opens the pick list (see eventFilter).
    Ed_TypeStat->installEventFilter(this);

    auto* reference = new QGridLayout;
    reference->addWidget(Lab_Title, 0, 0);
    reference->addWidget(Ed_Title, 0, 1, 1, 2);
    reference->addWidget(Btn_StatField, 1, 0);
    reference->addWidget(Ed_StatField, 1, 1, 1, 2);
    reference->addWidget(Ed_TypeStat, 2, 1);
    reference->addWidget(Btn_TypeStat, 2, 2);
    auto* fieldButtons = new QVBoxLayout;
    for (QPushButton* b : {Btn_AddField, Btn_DeleteField, Btn_SortField, Btn_TopField, Btn_BottomField})
        fieldButtons->addWidget(b);
    fieldButtons->addStretch(1);
    auto* filterButtons = new QVBoxLayout;
    for (QPushButton* b : {Btn_AddFilter, Btn_DeleteFilter, Btn_AndOr})
        filterButtons->addWidget(b);
    filterButtons->addStretch(1);
    auto* lists = new QGridLayout;
    lists->addWidget(lst_Fields, 0, 0);
    lists->addLayout(fieldButtons, 0, 1);
    lists->addWidget(lst_Filters, 1, 0);
    lists->addLayout(filterButtons, 1, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(tree_Fields, 1);
    body->addLayout(lists, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(reference);
    layout->addLayout(body, 1);
    layout->addLayout(okCancel);
    // Sets m_valueColumn from the initial count text, because that text was set before the
    // textChanged connection existed.
    typeChanged(Ed_TypeStat->text());
    updateButtons();
    PrepareForm(this);
    ResizeWithinScreen(this, 760, 520);
}

TStatBuilder::~TStatBuilder() = default;

bool TStatBuilder::edit(QWidget* parent, db::SqliteConnection& connection, int dossierId, QString& title,
                        QString& script) {
    // The builder lives only for this call; editScript reports OK and fills title and script.
    TStatBuilder builder(connection, dossierId, parent);
    return builder.editScript(title, script);
}

QStringList TStatBuilder::typeTexts() const {
    // Count first, then one "Somme (label)" per entry of m_sums in order, with labels trimmed the
    // same way typeChanged compares them.
    QStringList texts{countText()};
    for (const builders::SumField& sum : m_sums)
        texts << sumWord() + QLatin1String(" (") + sum.label.trimmed() + QLatin1Char(')');
    return texts;
}

void TStatBuilder::setScript(const QString& script) {
    const builders::StatScript parsed = builders::StatScript::parse(script);
    m_lists.load(parsed.fields, parsed.filters);
    // The parsed reference line is kept whole; the box shows only its label, indented by two
    // spaces as takeReferenceField does.
    m_reference = parsed.referenceLine;
    Ed_StatField->setText(
        m_reference.isEmpty() ? QString() : QLatin1String("  ") + builders::FieldLine(m_reference).label());
    // Older scripts name no value column: they count.
    QString type = countText();
    // A value column that matches a sum field's sort column, ignoring case, selects that sum's
    // text. The loop does not break, so the last match wins, and an unmatched column leaves the
    // count text.
    if (!parsed.valueColumn.isEmpty() && !builders::IsCountColumn(parsed.valueColumn)) {
        for (const builders::SumField& sum : m_sums) {
            if (builders::FieldLine(sum.fieldLine)
                    .sortColumn()
                    .compare(parsed.valueColumn, Qt::CaseInsensitive) == 0)
                type = sumWord() + QLatin1String(" (") + sum.label.trimmed() + QLatin1Char(')');
        }
    }
    // setText emits textChanged only when the text differs, so typeChanged is also called directly
    // to set m_valueColumn in every case.
    Ed_TypeStat->setText(type);
    typeChanged(type);
    // The script's own column then overrides what typeChanged derived, so a column that no sum
    // matches is still written back unchanged by script().
    if (!parsed.valueColumn.isEmpty())
        m_valueColumn = parsed.valueColumn;
    showLists(0, 0);
}

// Builds the text from the current state; of the type box, only the m_valueColumn it produced is
// written.
QString TStatBuilder::script() const {
    builders::StatScript script;
    script.referenceLine = m_reference;
    script.valueColumn = m_valueColumn;
    script.fields = m_lists.fields();
    script.filters = m_lists.filters();
    return script.text();
}

QString TStatBuilder::selectedTreeField() const {
    return m_fieldTree->fieldLine(tree_Fields->currentIndex());
}

void TStatBuilder::takeReferenceField() {
    // Does nothing when the current tree node has no field line. Only the line's head is kept as
    // the reference, while the box shows the label; a non-empty box is what updateButtons requires
    // for Ok.
    const QString line = selectedTreeField();
    if (line.isEmpty())
        return;
    const builders::FieldLine field(line);
    m_reference = field.head();
    Ed_StatField->setText(QLatin1String("  ") + field.label());
    updateButtons();
}

void TStatBuilder::addField() {
    const QString line = selectedTreeField();
    if (line.isEmpty())
        return;
    // The row returned for the new field becomes the one shown in the field list, and the filter
    // row stays as it was.
    showLists(m_lists.addField(line), filterRow());
}

void TStatBuilder::addFilter() {
    // A filter applies to the field selected in the field list; nothing happens when no field is
    // selected or when the dialog is cancelled.
    const int row = fieldRow();
    if (row < 0)
        return;
    const QString line = m_lists.fields()[row];
    QString op, value;
    if (!TStatFilter::ask(this, m_connection, m_dossierId, line, op, value))
        return;
    m_lists.addFilter(m_lists.filterLine(line, op, value));
    // The new filter is appended, so it is shown as the last filter row.
    showLists(row, int(m_lists.filters().size() - 1));
}

// Any text without the sum prefix means counting. For a sum, the text between the first '(' and
// the last character is matched against trimmed sum labels: "Somme (Montant)" becomes "Montant)"
// after mid and "Montant" after chopped(1). When no label matches, m_valueColumn keeps its
// previous value.
void TStatBuilder::typeChanged(const QString& text) {
    if (!text.startsWith(sumWord())) {
        m_valueColumn = m_countColumn;
        return;
    }
    const QString label = text.mid(text.indexOf(QLatin1Char('(')) + 1).chopped(1);
    for (const builders::SumField& sum : m_sums) {
        if (sum.label.trimmed() == label.trimmed()) {
            m_valueColumn = builders::FieldLine(sum.fieldLine).sortColumn();
            return;
        }
    }
}

void TStatBuilder::pickType() {
    // Ed_TypeStat is the target of the pick list; a changed text reaches typeChanged through the
    // textChanged connection.
    ShowPickList(Ed_TypeStat, false, typeTexts(), nullptr, QString(), QString());
}

void TStatBuilder::updateButtons() {
    updateListButtons();
    Btn_StatField->setEnabled(!selectedTreeField().isEmpty());
    // Ok needs a title and a chosen reference field; the type box is never empty, so it is not
    // checked.
    Btn_Ok->setEnabled(!Ed_Title->text().isEmpty() && !Ed_StatField->text().isEmpty());
}

bool TStatBuilder::eventFilter(QObject* watched, QEvent* event) {
    // Enter in the read-only type box opens the pick list and is consumed there; every other event
    // takes the usual path.
    if (watched == Ed_TypeStat && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            pickType();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
