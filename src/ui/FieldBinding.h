#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace db {
class Dataset;
}

namespace ui {

// Keeps edit controls in step with the current row of a dataset. A control shows the row's value when the
// row changes; what the user typed is written back when the control is left for another field, when Enter
// is pressed, and before every command (Dataset::setValue, which puts the row in edit state). Opening a
// menu or another window does not write it. A value the field refuses stays typed in the control, marked,
// until the user corrects it or gives the edit up (Escape): nothing half-written reaches the row, and
// nothing typed is thrown away. Messages name the field as its label does (the control's accessible name).
class FieldBinding : public QObject {
    Q_OBJECT
  public:
    enum class Form {
        Text,   // shown and written as typed
        Date,   // dd/mm/yyyy
        Number, // a whole number
        Amount  // "1250,50 €" when shown, the bare number while typed
    };
    enum class Report {
        Show, // the first refused value is shown to the user: its page, the focus in it, the message
        Quiet // nothing is shown (the session is ending); refusals() tells what was refused
    };

    explicit FieldBinding(db::Dataset& dataset, QObject* parent = nullptr);

    void bind(QLineEdit* edit, const QString& field, Form form = Form::Text);
    // A new edit bound to the field, taking at most maxLength characters (0: no limit).
    QLineEdit* newEdit(QWidget* parent, const QString& name, const QString& field, Form form = Form::Text,
                       bool readOnly = false, int maxLength = 0);
    void bind(QPlainTextEdit* memo, const QString& field);
    void bind(QCheckBox* check, const QString& field);

    // Shows the current row. A control holding typing not yet written keeps it while the row stays the
    // same one (the typing is written when the control is left).
    void showRow();
    // Writes every control the user changed; false when a value was refused (it stays in its control).
    bool commitPending(Report report = Report::Show);
    // The messages of the values still refused.
    QStringList refusals() const;
    // Forgets what was typed and not written yet; the controls show the row again.
    void discardPending();
    // True when the dataset has a row to show (an empty dataset leaves the controls read-only).
    bool hasRow() const;

  signals:
    // A refused value is being shown to the user: the page that holds the control should come forward.
    void revealRequested(QWidget* control);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QWidget* widget = nullptr;
        QString field;
        Form form = Form::Text;
        bool dirty = false;
        QString refusal; // why the text in the control was refused; empty when it was not
    };
    Entry* entryOf(QObject* widget);
    void typing(Entry& entry);
    void show(Entry& entry);
    bool commit(Entry& entry);
    void report(Entry& entry);
    void setRefusal(Entry& entry, const QString& refusal);
    QVariant typedValue(const Entry& entry, const QString& typed) const;
    QString shownText(const Entry& entry, bool typing) const;
    QString typedText(const Entry& entry) const;
    void setReadOnlyAll(bool readOnly);

    db::Dataset& m_dataset;
    std::vector<Entry> m_entries;
    qint64 m_shownKey = -2;
    bool m_showing = false;
    bool m_readOnly = false;
};

// Runs a command of the record: what was typed is written first, an error is shown in French, and the
// window's commands follow afterwards.
using CommandRunner = std::function<void(const std::function<void()>&)>;

// The small pieces the pages of the record are made of.
// A label; with a field, the field takes the caption as its name in messages and for assistive tools.
QLabel* FieldLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* field = nullptr);
// An icon button beside a field: reached by the mouse, or by the field's own keys (Enter), never by Tab.
QToolButton* CommandButton(QWidget* parent, const QString& name, const QString& icon, const QString& hint);
// An edit with its buttons on one line; an edit of fixed width keeps its buttons beside it.
QWidget* EditWithButtons(QWidget* parent, QWidget* edit, std::initializer_list<QWidget*> buttons);

// Runs an action when the user presses Enter in the control (an edit) or double-clicks it (any control).
void OnEnterKey(QLineEdit* edit, std::function<void()> action);
// Runs an action on a key pressed alone in the control (the key is not typed).
void OnKey(QWidget* control, int key, std::function<void()> action);
void OnDoubleClick(QWidget* control, std::function<void()> action);

} // namespace ui
