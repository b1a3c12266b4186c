#pragma once

#include <QObject>

namespace ui {

class TMainForm;

// The commands of the main window that open the category and location tree editors, and what follows
// them: the navigation tree brought up to date and the contracts read again (their paths may have changed).
class TreeActions : public QObject {
    Q_OBJECT
  public:
    explicit TreeActions(TMainForm& form);

    void EditCategories();
    // locationPath: the location to select on opening (below "Localisations"), or empty.
    void EditLocations(const QString& locationPath = QString());

  private:
    // kind: "category" or "location".
    void afterEditor(bool structureChanged, const QString& kind);

    TMainForm& m_form;
};

} // namespace ui
