/*
 * Shows a db::Dataset as a table whose columns are given by GridColumns. On each reset the
 * columns' field names are mapped to field indexes, so cells read the dataset by index. The
 * dataset's insert, remove and change signals are turned into the matching model notifications,
 * while datasetRow maps view rows while a change is announced. Decoded icons are cached by row and
 * column, and an engine error met while painting is reported once through a queued readFailed.
 */
#include "models/DatasetTableModel.h"

#include "base/DateText.h"
#include "contracts/RecordEditing.h"
#include "db/Dataset.h"

#include <QtDebug>
#include <exception>

namespace models {

namespace {

// Decoded pictures kept for the rows in sight, counted in kilobytes.
constexpr int ImageCacheKilobytes = 16 * 1024;

// Integer and Double fields are right-aligned.
bool isNumber(db::FieldKind kind) {
    return kind == db::FieldKind::Integer || kind == db::FieldKind::Double;
}

} // namespace

// The image cache's total cost is counted in kilobytes, up to ImageCacheKilobytes.
DatasetTableModel::DatasetTableModel(GridColumns columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_images(ImageCacheKilobytes) {}

void DatasetTableModel::setDataset(db::Dataset* dataset) {
    if (m_dataset == dataset)
        return;
    // The old dataset's signals are cut so it no longer drives this model.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        connect(dataset, &db::Dataset::rowsReset, this, &DatasetTableModel::followReset);
        connect(dataset, &db::Dataset::rowInserted, this, &DatasetTableModel::followInsert);
        connect(dataset, &db::Dataset::rowRemoved, this, &DatasetTableModel::followRemove);
        connect(dataset, &db::Dataset::rowChanged, this, &DatasetTableModel::followChange);
        // The pointer is cleared before the reset, so nothing reads a destroyed dataset.
        connect(dataset, &QObject::destroyed, this, [this] {
            m_dataset = nullptr;
            followReset();
        });
    }
    followReset();
}

db::Dataset* DatasetTableModel::dataset() const {
    return m_dataset;
}

void DatasetTableModel::followReset() {
    beginResetModel();
    // Cache keys hold row numbers, so any change of rows empties the cache.
    m_images.clear();
    // A new error can be reported again after each reset.
    m_reported = false;
    m_inserting = m_removing = -1;
    const int columns = int(m_columns.size());
    m_fields.assign(size_t(columns), -1);
    m_iconFields.assign(size_t(columns), -1);
    m_numeric.assign(size_t(columns), false);
    m_rows = m_dataset ? m_dataset->recordCount() : 0;
    // A dataset without fields keeps its row count, but every cell stays empty.
    if (m_dataset && !m_dataset->fields().empty()) {
        for (int c = 0; c < columns; ++c) {
            const GridColumn& column = m_columns[c];
            if (!column.field.isEmpty()) {
                m_fields[size_t(c)] = m_dataset->fieldIndex(column.field);
                // A missing field only warns; its column shows nothing.
                if (m_fields[size_t(c)] < 0)
                    qWarning("%s : le champ « %s » est absent", qPrintable(m_dataset->name()),
                             qPrintable(column.field));
                else
                    m_numeric[size_t(c)] = isNumber(m_dataset->fields()[size_t(m_fields[size_t(c)])].kind);
            }
            if (!column.iconField.isEmpty())
                m_iconFields[size_t(c)] = m_dataset->fieldIndex(column.iconField);
        }
    }
    endResetModel();
}

// The dataset holds the rows as they are after the change; the view counts them as they were until the
// change is announced as done.
int DatasetTableModel::datasetRow(int row) const {
    // While row 2 is inserted, view row 3 reads dataset row 4; while row 2 is removed, view row 2
    // reads nothing and row 3 reads row 2.
    if (m_inserting >= 0 && row >= m_inserting)
        return row + 1;
    if (m_removing >= 0 && row >= m_removing)
        return row == m_removing ? -1 : row - 1;
    return row;
}

void DatasetTableModel::followInsert(int row) {
    // A row out of range cannot be followed step by step: the whole model is reset.
    if (row < 0 || row > m_rows)
        return followReset();
    m_images.clear();
    // Set only during beginInsertRows, while a view may still read the old rows.
    m_inserting = row;
    beginInsertRows({}, row, row);
    // Cleared before the count grows, since from then on view rows and dataset rows match.
    m_inserting = -1;
    ++m_rows;
    endInsertRows();
}

void DatasetTableModel::followRemove(int row) {
    if (row < 0 || row >= m_rows)
        return followReset();
    m_images.clear();
    m_removing = row;
    beginRemoveRows({}, row, row);
    m_removing = -1;
    --m_rows;
    endRemoveRows();
}

// A changed row drops only its own cache entries; a row out of range is ignored.
void DatasetTableModel::followChange(int row) {
    if (row < 0 || row >= m_rows || m_columns.isEmpty())
        return;
    for (int c = 0; c < int(m_columns.size()); ++c)
        m_images.remove(qint64(row) * m_columns.size() + c);
    emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
}

int DatasetTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int DatasetTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

Qt::ItemFlags DatasetTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

QVariant DatasetTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[section].caption;
    // WidthRole gives the column's width figure from its description.
    if (role == WidthRole)
        return m_columns[section].width;
    return QVariant();
}

QVariant DatasetTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows || index.column() >= int(m_columns.size()) || !m_dataset)
        return QVariant();
    const int row = datasetRow(index.row());
    // The row being removed reads as empty.
    if (row < 0)
        return QVariant();
    // A view paints from here: an engine error must not escape, it leaves the cell empty.
    try {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return display(row, index.column());
        case Qt::CheckStateRole:
            return checkState(row, index.column());
        case Qt::DecorationRole:
            return icon(row, index.column());
        case Qt::TextAlignmentRole:
            return alignment(index.column());
        default:
            return QVariant();
        }
    } catch (const std::exception& error) {
        report(QString::fromUtf8(error.what()));
        return QVariant();
    }
}

QVariant DatasetTableModel::display(int row, int column) const {
    const int field = m_fields[size_t(column)];
    if (field < 0)
        return QVariant();
    switch (m_columns[column].kind) {
    // A check column shows no text; its state comes from checkState.
    case ColumnKind::Check:
        return QVariant();
    case ColumnKind::YesNo:
        return m_dataset->valueAt(row, field).toBool() ? QStringLiteral("Oui") : QStringLiteral("Non");
    case ColumnKind::Amount: {
        const QVariant value = m_dataset->valueAt(row, field);
        // A null amount shows empty rather than a zero amount.
        return value.isNull() ? QString() : contracts::AmountText(value.toDouble());
    }
    case ColumnKind::Date: {
        const QVariant value = m_dataset->valueAt(row, field);
        const QDate date = value.toDate();
        // A value that is not a valid date is shown as its raw text.
        return date.isValid() ? base::datetext::toDisplay(date) : value.toString();
    }
    case ColumnKind::Text:
        break;
    }
    return m_dataset->textAt(row, field);
}

QVariant DatasetTableModel::checkState(int row, int column) const {
    const int field = m_fields[size_t(column)];
    if (field < 0 || m_columns[column].kind != ColumnKind::Check)
        return QVariant();
    return m_dataset->valueAt(row, field).toBool() ? Qt::Checked : Qt::Unchecked;
}

QVariant DatasetTableModel::icon(int row, int column) const {
    const int field = m_iconFields[size_t(column)];
    if (field < 0)
        return QVariant();
    const qint64 key = qint64(row) * m_columns.size() + column;
    if (const QImage* cached = m_images.object(key))
        return *cached;
    // Even an image that fails to decode is cached, so it is not decoded again on each paint; its
    // cost is at least 1 kilobyte.
    auto* image = new QImage(QImage::fromData(m_dataset->valueAt(row, field).toByteArray()));
    // Copied before insert, since the cache may delete the object at once when its cost exceeds
    // the limit.
    const QImage shown = *image;
    m_images.insert(key, image, std::max(1, int(image->sizeInBytes() / 1024)));
    return shown.isNull() ? QVariant() : QVariant(shown);
}

QVariant DatasetTableModel::alignment(int column) const {
    // Amounts and numeric fields are right-aligned; other columns keep the view's alignment.
    if (m_columns[column].kind == ColumnKind::Amount || m_numeric[size_t(column)])
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return QVariant();
}

void DatasetTableModel::report(const QString& message) const {
    // Only the first error is reported until the next reset.
    if (m_reported)
        return;
    m_reported = true;
    qWarning("%s : %s", m_dataset ? qPrintable(m_dataset->name()) : "", qPrintable(message));
    auto* self = const_cast<DatasetTableModel*>(this);
    // Emitted later from the event loop rather than inside the view's paint call; the const_cast
    // is there because data() is const.
    QMetaObject::invokeMethod(
        self, [self, message] { emit self->readFailed(message); }, Qt::QueuedConnection);
}

} // namespace models
