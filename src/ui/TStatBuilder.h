#pragma once

#include "builders/StatScript.h"
#include "ui/ScriptBuilder.h"

#include <vector>

namespace builders {
struct SumField;
}

namespace ui {

// Composes a statistic: its name, the reference field whose values it counts or
// sums, what it counts or sums, the fields its list shows and the filters it
// keeps to.
class TStatBuilder : public ScriptBuilder {
    Q_OBJECT
  public:
    TStatBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TStatBuilder() override;

    // Shows the builder on the title and script given (both may be empty); true
    // on OK with the new ones.
    static bool edit(QWidget* parent, db::SqliteConnection& connection, int dossierId, QString& title,
                     QString& script);

    void setScript(const QString& script) override;
    // "[STATFIELD]", the reference field and its value column, "[FIELDS]", the fields, "[FILTERS]", the
    // filters.
    QString script() const override;
    // The texts of the type pick list: "Compteur (Id)", then "Somme (label)" per
    // number field.
    QStringList typeTexts() const;

    QPushButton* Btn_StatField = nullptr;
    QLineEdit* Ed_StatField = nullptr;
    QLineEdit* Ed_TypeStat = nullptr;
    QPushButton* Btn_TypeStat = nullptr;

    // The commands, as the buttons run them (with those on the lists).
    void takeReferenceField();
    void addField();
    void addFilter();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QString selectedTreeField() const;
    void typeChanged(const QString& text);
    void updateButtons() override;
    void pickType();

    QString m_reference;   // the reference field's label and reference
    QString m_valueColumn; // what is counted or summed
    std::vector<builders::SumField> m_sums;
    QString m_countColumn;
};

} // namespace ui
