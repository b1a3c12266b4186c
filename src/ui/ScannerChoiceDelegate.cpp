/*
 * Lets a view edit a value for which the model gives a list of allowed choices (through
 * ChoicesRole) with a combo box of those choices, and leaves any other value to the stock
 * delegate. Each override looks up the choices again for the index, so creating, loading and
 * saving the editor all take the same path.
 */
#include "ui/ScannerChoiceDelegate.h"

#include "models/ScannerOptionsModel.h"

#include <QComboBox>

namespace ui {

namespace {

QStringList choicesOf(const QModelIndex& index) {
    return index.data(models::ScannerOptionsModel::ChoicesRole).toStringList();
}

} // namespace

QWidget* ScannerChoiceDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const {
    const QStringList choices = choicesOf(index);
    // With no choices the stock editor is made, and the other two methods see the same empty list
    // and hand it back to the base class.
    if (choices.isEmpty())
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("Combo_Choice"));
    combo->addItems(choices);
    return combo;
}

void ScannerChoiceDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !choicesOf(index).isEmpty()) {
        // findText gives -1 when the stored value is not among the choices, which leaves the combo
        // with nothing selected.
        combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void ScannerChoiceDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                         const QModelIndex& index) const {
    if (auto* combo = qobject_cast<QComboBox*>(editor); combo && !choicesOf(index).isEmpty()) {
        // The chosen item's text, not its position, goes back to the model.
        model->setData(index, combo->currentText(), Qt::EditRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

} // namespace ui
