#pragma once

#include "builders/DefinitionFile.h"
#include "ui/ScriptBuilder.h"

namespace ui {

// Composes a query: the fields to show, picked in the field catalogue, their sorts, and a chain of
// filters joined by ET/OU. The caller may fill the name and the script before showing it and reads
// both back on OK. Throws AppError when the catalogue cannot be read.
class TQueryBuilder : public ScriptBuilder {
    Q_OBJECT
  public:
    TQueryBuilder(db::SqliteConnection& connection, int dossierId, QWidget* parent = nullptr);
    ~TQueryBuilder() override;

    void setScript(const QString& script) override;
    QString script() const override;

    void addField();
    void addFilter();

  private:
    QWidget* makeFieldButtons();
    QWidget* makeFilterButtons();
    void updateButtons() override;

    builders::DataBaseDefinition m_definition;
};

} // namespace ui
