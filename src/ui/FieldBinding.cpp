#include "ui/FieldBinding.h"

#include "base/AppError.h"
#include "base/UserDialogs.h"
#include "contracts/RecordEditing.h"
#include "db/Dataset.h"
#include "db/Field.h"
#include "ui/CommandBoundary.h"
#include "ui/Icons.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QToolButton>

namespace ui {

namespace {

// Calls an action on one of some keys or on a double-click, and swallows the event.
class ActionFilter : public QObject {
  public:
    ActionFilter(QWidget* control, QEvent::Type type, std::initializer_list<int> keys,
                 std::function<void()> action)
        : QObject(control), m_type(type), m_keys(keys), m_action(std::move(action)) {
        control->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != m_type)
            return QObject::eventFilter(watched, event);
        if (m_type == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() & ~Qt::KeypadModifier || !m_keys.contains(key->key()))
                return false;
        }
        m_action();
        return true;
    }

  private:
    QEvent::Type m_type;
    QList<int> m_keys;
    std::function<void()> m_action;
};

} // namespace

void OnEnterKey(QLineEdit* edit, std::function<void()> action) {
    new ActionFilter(edit, QEvent::KeyPress, {Qt::Key_Return, Qt::Key_Enter}, std::move(action));
}

void OnKey(QWidget* control, int key, std::function<void()> action) {
    new ActionFilter(control, QEvent::KeyPress, {key}, std::move(action));
}

void OnDoubleClick(QWidget* control, std::function<void()> action) {
    new ActionFilter(control, QEvent::MouseButtonDblClick, {}, std::move(action));
}

QLabel* FieldLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* field) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    if (field)
        field->setAccessibleName(caption);
    return label;
}

QToolButton* CommandButton(QWidget* parent, const QString& name, const QString& icon, const QString& hint) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(ButtonIcon(icon));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* EditWithButtons(QWidget* parent, QWidget* edit, std::initializer_list<QWidget*> buttons) {
    auto* box = new QWidget(parent);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit, 1);
    for (QWidget* button : buttons)
        layout->addWidget(button);
    if (edit->maximumWidth() < QWIDGETSIZE_MAX)
        layout->addStretch(1);
    return box;
}

FieldBinding::FieldBinding(db::Dataset& dataset, QObject* parent) : QObject(parent), m_dataset(dataset) {}

void FieldBinding::bind(QLineEdit* edit, const QString& field, Form form) {
    const size_t index = m_entries.size();
    m_entries.push_back({edit, field, form, false, QString()});
    edit->setProperty("boundReadOnly", edit->isReadOnly());
    connect(edit, &QLineEdit::textEdited, this, [this, index] { typing(m_entries[index]); });
    // Enter writes the field at once (leaving it is handled with the focus, below).
    connect(edit, &QLineEdit::returnPressed, this, [this, index] {
        Entry& entry = m_entries[index];
        if (!commit(entry))
            report(entry);
    });
    edit->installEventFilter(this);
}

QLineEdit* FieldBinding::newEdit(QWidget* parent, const QString& name, const QString& field, Form form,
                                 bool readOnly, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(readOnly);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    bind(edit, field, form);
    return edit;
}

void FieldBinding::bind(QPlainTextEdit* memo, const QString& field) {
    const size_t index = m_entries.size();
    m_entries.push_back({memo, field, Form::Text, false, QString()});
    memo->setProperty("boundReadOnly", memo->isReadOnly());
    // Tab goes on to the next field of the form, as in the one-line fields, instead of typing a tab.
    memo->setTabChangesFocus(true);
    connect(memo, &QPlainTextEdit::textChanged, this, [this, index] {
        if (!m_showing)
            typing(m_entries[index]);
    });
    memo->installEventFilter(this);
}

void FieldBinding::bind(QCheckBox* check, const QString& field) {
    const size_t index = m_entries.size();
    m_entries.push_back({check, field, Form::Text, false, QString()});
    connect(check, &QCheckBox::clicked, this, [this, index](bool checked) {
        Entry& entry = m_entries[index];
        if (!hasRow()) {
            show(entry);
            return;
        }
        // A value refused: the box shows the stored one again.
        RunCommand([&] { m_dataset.setValue(entry.field, checked); }, [this, &entry] { show(entry); });
    });
}

void FieldBinding::typing(Entry& entry) {
    entry.dirty = true;
    setRefusal(entry, QString());
    // The row is in edit state from the first key on, as the record button shows.
    if (m_dataset.state() == db::Dataset::State::Browse && hasRow()) {
        try {
            m_dataset.edit();
        } catch (const base::AppError&) {
            // A row that cannot be edited says so when the typing is written.
        }
    }
}

bool FieldBinding::hasRow() const {
    return m_dataset.isOpen() && (m_dataset.isEditing() || !db::IsDatasetEmpty(m_dataset));
}

FieldBinding::Entry* FieldBinding::entryOf(QObject* widget) {
    for (Entry& entry : m_entries)
        if (entry.widget == widget)
            return &entry;
    return nullptr;
}

void FieldBinding::showRow() {
    const bool row = hasRow();
    // A row being inserted has no key of its own yet: it is never "the same row" as the one shown.
    const qint64 key = !row                                              ? -1
                       : m_dataset.state() == db::Dataset::State::Insert ? -3
                                                                         : m_dataset.currentKey();
    const bool sameRow = key == m_shownKey && key != -3;
    m_shownKey = key;
    setReadOnlyAll(!row);
    for (Entry& entry : m_entries) {
        if (entry.dirty && sameRow)
            continue;
        entry.dirty = false;
        setRefusal(entry, QString());
        show(entry);
    }
}

bool FieldBinding::commitPending(Report how) {
    // Every value that can be written is written, so that none is lost; the first refusal is shown.
    Entry* refused = nullptr;
    for (Entry& entry : m_entries)
        if (!commit(entry) && !refused)
            refused = &entry;
    if (refused && how == Report::Show)
        report(*refused);
    return !refused;
}

QStringList FieldBinding::refusals() const {
    QStringList texts;
    for (const Entry& entry : m_entries)
        if (!entry.refusal.isEmpty())
            texts << entry.refusal;
    return texts;
}

void FieldBinding::discardPending() {
    for (Entry& entry : m_entries) {
        entry.dirty = false;
        setRefusal(entry, QString());
    }
    showRow();
}

QString FieldBinding::shownText(const Entry& entry, bool typing) const {
    if (!hasRow())
        return QString();
    if (entry.form == Form::Amount) {
        const QVariant amount = m_dataset.value(entry.field);
        if (amount.isNull())
            return QString();
        return typing ? contracts::AmountNumberText(amount.toDouble())
                      : contracts::AmountText(amount.toDouble());
    }
    return m_dataset.text(entry.field);
}

QString FieldBinding::typedText(const Entry& entry) const {
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(entry.widget))
        return memo->toPlainText();
    QString text = static_cast<const QLineEdit*>(entry.widget)->text();
    if (entry.form == Form::Amount)
        text.remove(QChar(0x20AC)); // the currency sign of the shown form, typed along or left in place
    if (entry.form != Form::Text)
        text = text.trimmed();
    return text;
}

void FieldBinding::show(Entry& entry) {
    m_showing = true;
    if (auto* edit = qobject_cast<QLineEdit*>(entry.widget)) {
        const QString text = shownText(entry, edit->hasFocus());
        if (edit->text() != text) {
            edit->setText(text);
            // A long value shows from its beginning.
            if (!edit->hasFocus())
                edit->setCursorPosition(0);
        }
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(entry.widget)) {
        const QString text = shownText(entry, false);
        if (memo->toPlainText() != text)
            memo->setPlainText(text);
    } else if (auto* check = qobject_cast<QCheckBox*>(entry.widget)) {
        check->setChecked(hasRow() && m_dataset.boolean(entry.field));
    }
    m_showing = false;
}

QVariant FieldBinding::typedValue(const Entry& entry, const QString& typed) const {
    if (typed.isEmpty())
        return entry.form == Form::Text ? QVariant(typed) : QVariant();
    const QString caption =
        entry.widget->accessibleName().isEmpty() ? entry.field : entry.widget->accessibleName();
    // The engine would take "inf" or "nan" for numbers: an amount is digits with one decimal mark.
    if (entry.form == Form::Amount) {
        const std::optional<double> amount = contracts::ParseAmountText(typed);
        if (!amount)
            throw base::AppError(QStringLiteral("%1 : un montant est attendu.").arg(caption));
        return *amount;
    }
    // The field's own conversion, under the name the user sees: it throws what the dataset would refuse.
    const int index = m_dataset.fieldIndex(entry.field);
    if (index >= 0) {
        db::FieldInfo info = m_dataset.fields()[static_cast<size_t>(index)];
        info.name = caption;
        db::toStored(info, typed);
    }
    return typed;
}

bool FieldBinding::commit(Entry& entry) {
    if (!entry.dirty)
        return true;
    if (!hasRow()) {
        entry.dirty = false;
        show(entry);
        return true;
    }
    const QString typed = typedText(entry);
    if (typed == shownText(entry, true)) {
        entry.dirty = false;
        setRefusal(entry, QString());
        return true;
    }
    try {
        const QVariant value = typedValue(entry, typed);
        // Written: the control shows the row's value again, in its own form ("1/2/26" as 01/02/2026).
        entry.dirty = false;
        setRefusal(entry, QString());
        m_dataset.setValue(entry.field, value);
    } catch (const base::AppError& error) {
        // The typing stays in the control, for the user to correct.
        entry.dirty = true;
        setRefusal(entry, error.text());
        return false;
    }
    return true;
}

void FieldBinding::report(Entry& entry) {
    emit revealRequested(entry.widget);
    entry.widget->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(entry.widget))
        edit->selectAll();
    base::dialogs().message(base::MessageKind::Error, entry.refusal);
}

void FieldBinding::setRefusal(Entry& entry, const QString& refusal) {
    if (entry.refusal == refusal)
        return;
    // A refused value is marked where it stands, with its reason under the mouse.
    if (entry.refusal.isEmpty()) {
        QPalette marked = entry.widget->palette();
        marked.setColor(QPalette::Base, QColor(255, 228, 225));
        entry.widget->setProperty("unmarkedPalette", QVariant::fromValue(entry.widget->palette()));
        entry.widget->setPalette(marked);
    } else if (refusal.isEmpty()) {
        entry.widget->setPalette(entry.widget->property("unmarkedPalette").value<QPalette>());
    }
    entry.widget->setToolTip(refusal);
    entry.refusal = refusal;
}

void FieldBinding::setReadOnlyAll(bool readOnly) {
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    for (Entry& entry : m_entries) {
        const bool fixed = entry.widget->property("boundReadOnly").toBool();
        if (auto* edit = qobject_cast<QLineEdit*>(entry.widget))
            edit->setReadOnly(readOnly || fixed);
        else if (auto* memo = qobject_cast<QPlainTextEdit*>(entry.widget))
            memo->setReadOnly(readOnly || fixed);
    }
}

bool FieldBinding::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        if (Entry* entry = entryOf(watched)) {
            // A menu or another window taking the focus for a while does not leave the field: its value is
            // written when the user goes on, and a command that follows writes it first.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (event->type() == QEvent::FocusOut && reason != Qt::PopupFocusReason &&
                reason != Qt::ActiveWindowFocusReason)
                commit(*entry);
            // The amount is typed bare and shown with its currency.
            if (entry->form == Form::Amount && !entry->dirty) {
                m_showing = true;
                auto* edit = static_cast<QLineEdit*>(entry->widget);
                const QString text = shownText(*entry, event->type() == QEvent::FocusIn);
                if (edit->text() != text)
                    edit->setText(text);
                m_showing = false;
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
