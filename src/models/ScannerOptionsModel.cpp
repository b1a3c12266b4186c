/*
 * Shows the settings of an open scanner as a two-column table, title then value, from a copy of
 * the device's option list read when the model is built. An edit goes to the device through
 * setData; on success reload() reads the whole list again, while a device error goes out through
 * valueRefused and the copy stays as it was. The two helpers turn an option's value into the text
 * shown and into what an editor receives.
 */
#include "models/ScannerOptionsModel.h"

#include "base/AppError.h"
#include "imaging/ScannerDevice.h"

#include <QLocale>

namespace models {

namespace {

using imaging::ScannerOption;

// The value as the user reads it, the unit after a number.
QString valueText(const ScannerOption& option) {
    // An option with no value shows an empty cell whatever its kind.
    if (!option.value.isValid())
        return QString();
    QString text;
    switch (option.kind) {
    case ScannerOption::Kind::Bool:
        // Yes/no settings show no text; their state comes through CheckStateRole.
        return QString();
    case ScannerOption::Kind::Int:
        text = QString::number(option.value.toInt());
        break;
    case ScannerOption::Kind::Fixed:
        // French number format with up to eight significant digits: 2.5 shows as "2,5", or "2,5
        // mm" with a unit.
        text = QLocale(QLocale::French).toString(option.value.toDouble(), 'g', 8);
        break;
    case ScannerOption::Kind::Text:
        return option.value.toString();
    }
    return option.unit.isEmpty() ? text : text + QLatin1Char(' ') + option.unit;
}

// The value as an editor takes it: a choice is picked among texts written as the device gives them.
QVariant editValue(const ScannerOption& option) {
    // A number with choices becomes unlocalized text, so 2.5 gives "2.5", not "2,5"; text settings
    // and numbers without choices keep the raw value.
    if (!option.choices.isEmpty() && option.kind != ScannerOption::Kind::Text)
        return option.kind == ScannerOption::Kind::Fixed ? QString::number(option.value.toDouble())
                                                         : QString::number(option.value.toInt());
    return option.value;
}

} // namespace

ScannerOptionsModel::ScannerOptionsModel(imaging::ScannerDevice& device, QObject* parent)
    : QAbstractTableModel(parent), m_device(device), m_options(device.options()) {}

int ScannerOptionsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_options.size());
}

int ScannerOptionsModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScannerOptionsModel::data(const QModelIndex& index, int role) const {
    // checkIndex also refuses an out-of-range index, so at() below stays in bounds.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ScannerOption& option = m_options.at(index.row());
    // The description is the tooltip on both columns.
    if (role == Qt::ToolTipRole)
        return option.description;
    if (index.column() == TitleColumn)
        return role == Qt::DisplayRole ? (option.title.isEmpty() ? option.name : option.title) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return valueText(option);
    case Qt::EditRole:
        return editValue(option);
    case Qt::CheckStateRole:
        if (option.kind == ScannerOption::Kind::Bool)
            return option.value.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case ChoicesRole:
        return option.choices;
    default:
        return {};
    }
}

QVariant ScannerOptionsModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == TitleColumn ? QStringLiteral("Réglage") : QStringLiteral("Valeur");
}

Qt::ItemFlags ScannerOptionsModel::flags(const QModelIndex& index) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return Qt::NoItemFlags;
    const ScannerOption& option = m_options.at(index.row());
    if (!option.active)
        return Qt::NoItemFlags; // shown greyed: the other settings leave it unused
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the value cell can change, and only for a settable setting: a tick box for yes/no, an
    // editor otherwise.
    if (index.column() == ValueColumn && option.settable)
        result |= option.kind == ScannerOption::Kind::Bool ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return result;
}

bool ScannerOptionsModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // flags() already refuses inactive settings, the title column and settings that cannot be set.
    if (!(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const ScannerOption& option = m_options.at(index.row());
    QVariant wanted = value;
    if (option.kind == ScannerOption::Kind::Bool) {
        if (role != Qt::CheckStateRole)
            return false;
        // The check state arrives as an int; only Qt::Checked gives true.
        wanted = value.toInt() == Qt::Checked;
    } else if (role != Qt::EditRole) {
        return false;
    }
    try {
        // option.index names the setting on the device, which need not equal the row.
        m_device.setOption(option.index, wanted);
    } catch (const base::AppError& error) {
        emit valueRefused(error.text());
        return false;
    }
    reload();
    return true;
}

void ScannerOptionsModel::reload() {
    QList<ScannerOption> options = m_device.options();
    // A different count or a different order of device indexes means rows no longer match, so the
    // model is reset; otherwise only values changed and one dataChanged over the whole table is
    // enough.
    bool sameRows = options.size() == m_options.size();
    for (qsizetype i = 0; sameRows && i < options.size(); ++i)
        sameRows = options[i].index == m_options[i].index;
    if (!sameRows) {
        beginResetModel();
        m_options = std::move(options);
        endResetModel();
        return;
    }
    m_options = std::move(options);
    // Skipped for an empty list, where index(0, 0) would not be valid.
    if (!m_options.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

} // namespace models
