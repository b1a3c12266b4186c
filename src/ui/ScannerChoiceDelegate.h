#pragma once

#include <QStyledItemDelegate>

namespace ui {

// Edits a scanner setting that has a list of allowed values with a drop-down list of them; any other
// setting with the editor Qt gives its kind of value.
class ScannerChoiceDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

} // namespace ui
