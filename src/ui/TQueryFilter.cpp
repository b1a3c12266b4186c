/*
 * Edits one filter condition on a single field: the field's label shown read-only, an operator set
 * only through a pick list, and a value typed or picked. At construction it reads the field's
 * distinct values in the dossier into m_values, then shows or hides the two "..." buttons from the
 * field kind and those values. The caller reads Ed_Operator and Ed_Value once the dialog is
 * accepted. Every change in either box re-runs valueAccepted to enable OK, and Enter in a box
 * clicks that box's pick button when it is visible.
 */
#include "ui/TQueryFilter.h"

#include "builders/FieldLine.h"
#include "builders/FilterValues.h"
#include "db/Field.h"
#include "db/engine/SqliteConnection.h"
#include "ui/DialogParts.h"
#include "ui/PickList.h"
#include "ui/PrepareForm.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TQueryFilter::TQueryFilter(const QString& fieldLine, const builders::DataBaseDefinition& definition,
                           db::SqliteConnection& connection, int dossierId,
                           const builders::ScriptWords& words, QWidget* parent)
    : QDialog(parent), m_fieldLine(fieldLine), m_words(words) {
    setObjectName(QStringLiteral("QueryFilter"));
    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Filtre"), Title);

    // These helpers give each widget its object name and make the dialog its parent.
    const auto label = [this](const char* name, const QString& text) {
        auto* made = new QLabel(text, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto edit = [this](const char* name) {
        auto* made = new QLineEdit(this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    const auto button = [this](const char* name) {
        auto* made = new QPushButton(QStringLiteral("..."), this);
        made->setObjectName(QLatin1String(name));
        made->setFixedWidth(28);
        return made;
    };
    Lab_Field = label("Lab_Field", QStringLiteral("Champ sélectionné"));
    Ed_Field = edit("Ed_Field");
    Ed_Field->setReadOnly(true);
    Ed_Field->setText(builders::FieldLine(fieldLine).label().trimmed());
    Lab_Operator = label("Lab_Operator", QStringLiteral("Opérateur"));
    Ed_Operator = edit("Ed_Operator");
    // The operator box is read-only, so its text changes only through the pick list and starts as
    // "=".
    Ed_Operator->setReadOnly(true);
    Ed_Operator->setText(QStringLiteral("="));
    Btn_Operator = button("Btn_Operator");
    Lab_Value = label("Lab_Value", QStringLiteral("Valeur"));
    Ed_Value = edit("Ed_Value");
    Ed_Value->setMaxLength(255);
    Ed_Value->setMinimumWidth(260);
    Btn_Value = button("Btn_Value");

    auto* grid = new QGridLayout;
    grid->addWidget(Lab_Field, 0, 0);
    grid->addWidget(Ed_Field, 0, 1, 1, 2);
    grid->addWidget(Lab_Operator, 1, 0);
    grid->addWidget(Ed_Operator, 1, 1);
    grid->addWidget(Btn_Operator, 1, 2);
    grid->addWidget(Lab_Value, 2, 0);
    grid->addWidget(Ed_Value, 2, 1);
    grid->addWidget(Btn_Value, 2, 2);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // loadValues has to run before the visibility test, since the value button shows only for
    // yes/no fields or when values were found.
    loadValues(definition, connection, dossierId);
    const builders::FieldKind kind = builders::FieldLine(fieldLine).kind();
    // A number field whose query failed or found nothing keeps the operator button but hides the
    // value button, so its value is typed.
    Btn_Operator->setVisible(kind != builders::FieldKind::YesNo);
    Btn_Value->setVisible(kind == builders::FieldKind::YesNo || !m_values.isEmpty());

    connect(Btn_Operator, &QPushButton::clicked, this, &TQueryFilter::pickOperator);
    connect(Btn_Value, &QPushButton::clicked, this, &TQueryFilter::pickValue);
    connect(Ed_Value, &QLineEdit::textChanged, this, &TQueryFilter::updateOk);
    connect(Ed_Operator, &QLineEdit::textChanged, this, &TQueryFilter::updateOk);
    // Both boxes are watched for Enter, handled in eventFilter.
    Ed_Operator->installEventFilter(this);
    Ed_Value->installEventFilter(this);
    // The value starts empty, so OK starts disabled.
    updateOk();
    PrepareForm(this);
}

// Builds SELECT DISTINCT on the field's column FROM the definition's expression, adding the
// dossier condition only when the definition has a dossier column. The first column's declared
// type picks the display conversion, and values that display as empty are dropped.
void TQueryFilter::loadValues(const builders::DataBaseDefinition& definition,
                              db::SqliteConnection& connection, int dossierId) {
    const builders::FieldLine field(m_fieldLine);
    QString sql = QStringLiteral("SELECT DISTINCT ") + field.selectColumn() + QStringLiteral(" FROM ") +
                  definition.fromExpression();
    if (definition.hasDossierColumn())
        sql += QStringLiteral(" WHERE ") + definition.dossierCondition(dossierId);
    try {
        db::SqliteStatement statement = connection.prepare(sql);
        const db::FieldKind kind = db::fieldKindOfDeclaredType(statement.columnDeclType(0));
        while (statement.step()) {
            const QString text = db::displayText(kind, statement.value(0));
            if (!text.isEmpty())
                m_values << text;
        }
    } catch (const std::exception&) {
        // A field the database cannot list is typed by hand: the value button stays hidden.
        m_values.clear();
    }
}

// The six comparisons are offered for every kind; other kinds than Number also get the three words
// from m_words, so a number field lists six items and a text field nine.
QStringList TQueryFilter::operators() const {
    QStringList items{QStringLiteral("="),  QStringLiteral(">"),  QStringLiteral("<"),
                      QStringLiteral(">="), QStringLiteral("<="), QStringLiteral("<>")};
    if (builders::FieldLine(m_fieldLine).kind() != builders::FieldKind::Number)
        items << m_words.startsWith << m_words.contains << m_words.endsWith;
    return items;
}

void TQueryFilter::pickOperator() {
    ShowPickList(Ed_Operator, false, operators(), nullptr, QString(), QString());
}

void TQueryFilter::pickValue() {
    // Yes/no fields are offered Oui and Non, whatever the database returned; other fields get the
    // values read in loadValues.
    const bool yesNo = builders::FieldLine(m_fieldLine).kind() == builders::FieldKind::YesNo;
    ShowPickList(Ed_Value, false,
                 yesNo ? QStringList{QStringLiteral("Oui"), QStringLiteral("Non")} : m_values, nullptr,
                 QString(), QString());
}

bool TQueryFilter::valueAccepted() const {
    const QString value = Ed_Value->text();
    // The generator would take a "<" or ">" of the value for the operator.
    if (value.isEmpty() || value.contains(QLatin1Char('<')) || value.contains(QLatin1Char('>')))
        return false;
    // Each comparison operator is at most two characters, so an operator of three or more is one
    // of the words, and its value is not checked against the field kind.
    if (Ed_Operator->text().size() >= 3)
        return true;
    // With a comparison operator, a Date field must pass IsFilterDate and a Number field
    // IsFilterNumber; any other kind accepts any value that got past the first test.
    switch (builders::FieldLine(m_fieldLine).kind()) {
    case builders::FieldKind::Date:
        return builders::IsFilterDate(value);
    case builders::FieldKind::Number:
        return builders::IsFilterNumber(value);
    default:
        return true;
    }
}

void TQueryFilter::updateOk() {
    Btn_Ok->setEnabled(valueAccepted());
}

// Enter in Ed_Operator clicks Btn_Operator, and in any other watched box Btn_Value; the key is
// consumed only when that button is not hidden, otherwise it goes on to QDialog.
bool TQueryFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QPushButton* button = watched == Ed_Operator ? Btn_Operator : Btn_Value;
            if (!button->isHidden()) {
                button->click();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace ui
