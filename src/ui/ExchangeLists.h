#pragma once

#include <QStringList>

class QListView;
class QPushButton;
class QStringListModel;
class QWidget;

namespace ui {

// The parts of the export and import windows that move labels between lists.

// A push button that never becomes the default: Enter in the lists must not run the command.
QPushButton* NewPlainButton(QWidget* parent, const char* name, const QString& caption);

// A read-only list of one choice over a list of labels.
QListView* NewLabelList(QWidget* parent, const char* name, QStringListModel* model);

// Field labels in the order a French user looks for them: accents and case do not push a label apart.
void SortFrench(QStringList& labels);

// The selected row, -1 when the current row is not selected (the list lost its selection).
int SelectedRow(const QListView* list);

// Makes the row current and selected, brought within the list; nothing when the list is empty.
void SelectRow(QListView* list, int row);

} // namespace ui
