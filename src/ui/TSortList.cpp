#include "ui/TSortList.h"

#include "base/AppError.h"
#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "ui/DialogParts.h"
#include "ui/PrepareForm.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TSortList::TSortList(const QString& path, QWidget* parent)
    : QDialog(parent), m_file(contracts::SortListFile::load(path)), m_lines(m_file.sortLines()) {
    setObjectName(QStringLiteral("SortList"));

    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Trier la base sur ..."), Title);

    List_Sort = new QListWidget(this);
    List_Sort->setObjectName(QStringLiteral("List_Sort"));
    List_Sort->setMinimumSize(320, 300);
    m_filling = true;
    const int dossierId = base::globals().currentDossierId;
    for (const contracts::SortLine& line : m_lines) {
        auto* item = new QListWidgetItem(contracts::SortCaption(db::dataModule1()->connection(), line.caption, dossierId), List_Sort);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(line.selected ? Qt::Checked : Qt::Unchecked);
    }
    m_filling = false;
    if (List_Sort->count() > 0)
        List_Sort->setCurrentRow(0);
    connect(List_Sort, &QListWidget::itemChanged, this, &TSortList::ticked);

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(List_Sort, 1);
    layout->addLayout(buttons);

    PrepareForm(this);
}

void TSortList::ticked(QListWidgetItem* item) {
    if (m_filling)
        return;
    const int row = List_Sort->row(item);
    const bool wanted = item->checkState() == Qt::Checked;
    if (row < 0 || row >= m_lines.size() || m_lines[row].selected == wanted)
        return;
    if (!contracts::SetSortLineSelected(m_lines, row, wanted)) {
        m_filling = true;
        item->setCheckState(Qt::Unchecked);
        m_filling = false;
        base::dialogs().message(base::MessageKind::Information,
                               QStringLiteral("Vous ne pouvez pas sélectionner plus de 10 champs."));
    }
}

void TSortList::accept() {
    try {
        m_file.save(m_lines);
    } catch (const base::AppError& error) {
        base::dialogs().message(base::MessageKind::Error, error.text());
        return;
    }
    QDialog::accept();
}

bool ChooseSortOrder(QWidget* parent) {
    const QString path = contracts::SortListPath();
    if (!QFileInfo(path).isFile()) {
        base::dialogs().message(base::MessageKind::Error,
                               base::GetText(QStringLiteral("Lib_SearchData"), QStringLiteral("Message1"),
                                            QStringLiteral("Fichier \"SortList.Def\" introuvable.")));
        return false;
    }
    try {
        TSortList dialog(path, parent);
        return dialog.exec() == QDialog::Accepted;
    } catch (const base::AppError& error) {
        base::dialogs().message(base::MessageKind::Error, error.text());
        return false;
    }
}

} // namespace ui
