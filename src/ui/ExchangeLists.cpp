/*
 * Builds the button and list controls of the exchange windows, sorts labels by French collation,
 * and reads or restores a list's single selection. Clamping in SelectRow means a row remembered
 * from SelectedRow can be restored after the list shrinks.
 */
#include "ui/ExchangeLists.h"

#include <QCollator>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <algorithm>

namespace ui {

QPushButton* NewPlainButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QListView* NewLabelList(QWidget* parent, const char* name, QStringListModel* model) {
    auto* list = new QListView(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setModel(model);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return list;
}

void SortFrench(QStringList& labels) {
    QCollator collator{QLocale(QLocale::French, QLocale::France)};
    // Case is ignored as well, so "date" and "Date" sort together.
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(labels.begin(), labels.end(),
              [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
}

int SelectedRow(const QListView* list) {
    const QModelIndex index = list->currentIndex();
    // The current index can outlive a cleared selection; in that case the result is -1.
    return index.isValid() && list->selectionModel()->isSelected(index) ? index.row() : -1;
}

void SelectRow(QListView* list, int row) {
    const int count = list->model()->rowCount();
    if (count == 0)
        return;
    // Example: with 5 rows, row 7 becomes 4 and -1 becomes 0. In single-selection mode
    // setCurrentIndex also selects the row.
    list->setCurrentIndex(list->model()->index(std::clamp(row, 0, count - 1), 0));
}

} // namespace ui
