/*
 * Lets the user choose and save the sort order kept in the sort file. The constructor loads the
 * file, asks SortCaption for each line's caption in the current dossier, and gives the lines and
 * captions to SortLinesModel, which reports refused ticks through tickRefused. accept saves the
 * model's lines through the file inside RunCommand and closes only if that succeeded.
 * ChooseSortOrder first checks that the file exists, then runs the dialog modally and returns
 * whether it was accepted.
 */
#include "ui/TSortList.h"

#include "base/Globals.h"
#include "base/TextCatalogue.h"
#include "base/UserDialogs.h"
#include "db/TDataModule1.h"
#include "models/SortLinesModel.h"
#include "ui/CommandBoundary.h"
#include "ui/DialogParts.h"
#include "ui/ModalDialogs.h"
#include "ui/PrepareForm.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

TSortList::TSortList(const QString& path, QWidget* parent)
    : QDialog(parent), m_file(contracts::SortListFile::load(path)) {
    setObjectName(QStringLiteral("SortList"));

    auto* titleBar = MakeTitleBar(this, QStringLiteral("  Trier la base sur ..."), Title);

    const QList<contracts::SortLine> lines = m_file.sortLines();
    QStringList captions;
    const int dossierId = base::globals().currentDossierId;
    QStringList failures;
    for (const contracts::SortLine& line : lines) {
        QString failure;
        // A caption is added for every line, even one that failed, so captions and lines stay the
        // same length and in step.
        captions << contracts::SortCaption(db::dataModule1()->connection(), line.caption, dossierId,
                                           &failure);
        if (!failure.isEmpty())
            failures << failure;
    }
    // Such a line is shown as written in the file, so that it can still be recognised and ticked.
    if (!failures.isEmpty())
        base::dialogs().message(base::MessageKind::Warning,
                                QStringLiteral("Le libellé de %1 ligne(s) n'a pas pu être lu :\r%2")
                                    .arg(failures.size())
                                    .arg(failures.front()));
    m_lines = new models::SortLinesModel(lines, captions, this);
    // Shown when the model refuses a tick beyond its limit.
    connect(m_lines, &models::SortLinesModel::tickRefused, this, [] {
        base::dialogs().message(base::MessageKind::Information,
                                QStringLiteral("Vous ne pouvez pas sélectionner plus de 10 champs."));
    });

    List_Sort = new QListView(this);
    List_Sort->setObjectName(QStringLiteral("List_Sort"));
    List_Sort->setModel(m_lines);
    List_Sort->setEditTriggers(QAbstractItemView::NoEditTriggers);
    List_Sort->setUniformItemSizes(true);
    List_Sort->setMinimumSize(320, 300);
    // The first line becomes current when there is any line.
    if (m_lines->rowCount() > 0)
        List_Sort->setCurrentIndex(m_lines->index(0));

    auto* buttons = MakeOkCancel(this, Btn_Ok, Btn_Cancel);
    AddResizeGrip(this, buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleBar);
    layout->addWidget(List_Sort, 1);
    layout->addLayout(buttons);

    PrepareForm(this);
}

void TSortList::accept() {
    // If the save does not succeed, the dialog stays open with the ticks kept.
    if (RunCommand([this] { m_file.save(m_lines->lines()); }))
        QDialog::accept();
}

bool ChooseSortOrder(QWidget* parent) {
    const QString path = contracts::SortListPath();
    // A missing sort file gives an error and returns false without opening the dialog.
    if (!QFileInfo(path).isFile()) {
        base::dialogs().message(base::MessageKind::Error,
                                base::GetText(QStringLiteral("Lib_SearchData"), QStringLiteral("Message1"),
                                              QStringLiteral("Fichier \"SortList.Def\" introuvable.")));
        return false;
    }
    bool confirmed = false;
    // confirmed stays false unless the dialog ran and was accepted.
    RunCommand([&] {
        TSortList dialog(path, parent);
        confirmed = ExecModal(dialog) == QDialog::Accepted;
    });
    return confirmed;
}

} // namespace ui
