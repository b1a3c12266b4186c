#include "ui/TStrList.h"

#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QStringListModel>
#include <QVBoxLayout>

namespace ui {

TStrList::TStrList(const QStringList& items, const QColor& colour, QWidget* parent)
    : QWidget(parent, Qt::Popup) {
    setObjectName(QStringLiteral("StrList"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_lines = new QStringListModel(items, this);
    List = new QListView(this);
    List->setObjectName(QStringLiteral("List"));
    List->setModel(m_lines);
    List->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List->setUniformItemSizes(true);
    // A one-pixel line: the rows and their border fit the 3 pixels the popup has beyond its rows, so that
    // no scroll bar appears and hides the first line of a short list.
    List->setFrameShape(QFrame::Box);
    List->setFrameShadow(QFrame::Plain);
    List->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = List->palette();
    palette.setColor(QPalette::Base, colour);
    List->setPalette(palette);
    List->viewport()->installEventFilter(this);
    List->installEventFilter(this);

    // The popup takes the height of its rows, however few.
    List->setMinimumSize(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(List);
    setFocusProxy(List);
}

int TStrList::rowHeight() const {
    if (m_lines->rowCount() > 0)
        return List->sizeHintForRow(0);
    // An empty list shows one empty line, as high as a line of a list with one blank line.
    QListView probe;
    probe.setFont(List->font());
    QStringListModel blank(QStringList{QString()});
    probe.setModel(&blank);
    return probe.sizeHintForRow(0);
}

void TStrList::selectText(const QString& text) {
    const QStringList items = m_lines->stringList();
    if (items.size() <= 1) {
        List->setCurrentIndex(QModelIndex());
        List->clearSelection();
        return;
    }
    int row = 0;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].compare(text, Qt::CaseInsensitive) == 0) {
            row = i;
            break;
        }
    const QModelIndex line = m_lines->index(row);
    List->setCurrentIndex(line);
    List->scrollTo(line, QAbstractItemView::PositionAtCenter);
}

bool TStrList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex line = List->indexAt(mouse->position().toPoint());
        if (line.isValid()) {
            choose(line);
            return true;
        }
    } else if (watched == List && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (List->currentIndex().isValid())
                choose(List->currentIndex());
            return true;
        }
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TStrList::choose(const QModelIndex& line) {
    if (m_done)
        return;
    m_done = true;
    const QString text = line.data().toString();
    close();
    emit chosen(text);
}

} // namespace ui
