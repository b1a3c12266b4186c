// Every dialog fits a screen of 800 x 600 with its frame and keeps its buttons in sight; those that show a
// list or a text can be resized, the others keep their size.
#include "DialogTestFixture.h"

#include "base/Win1252.h"
#include "contracts/Dossiers.h"
#include "ui/TBackupList.h"
#include "ui/TContractList.h"
#include "ui/TEnterFile.h"
#include "ui/TEnterPassWord.h"
#include "ui/TEnterProperties.h"
#include "ui/TEnterStr.h"
#include "ui/TFileList.h"
#include "ui/TGrandePolicesMsg.h"
#include "ui/TSortList.h"

#include <QPushButton>

namespace {

// What a window frame takes around the client area: borders and the title bar.
const QSize FrameAllowance(16, 40);
const QSize SmallScreen(800, 600);

bool fits(const QSize& size) {
    return size.width() + FrameAllowance.width() <= SmallScreen.width() &&
           size.height() + FrameAllowance.height() <= SmallScreen.height();
}

// The visible buttons that the dialog's own area does not wholly hold.
QStringList buttonsOutside(const QDialog& dialog) {
    QStringList outside;
    for (const QPushButton* button : dialog.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&dialog))
            continue;
        const QRect area(button->mapTo(&dialog, QPoint(0, 0)), button->size());
        if (!dialog.rect().contains(area))
            outside << button->objectName();
    }
    return outside;
}

using DialogSizesTest = DialogTest;

TEST_F(DialogSizesTest, EveryDialogFitsASmallScreenAndOnlyThoseWithAListOrATextResize) {
    const int dossier = contracts::AddDossier(*m_module, QStringLiteral("Bureau"), QString());
    addContract(dossier, QStringLiteral("Bail du dépôt"));
    const QString sortFile = m_temp.file(QStringLiteral("SortList.def"));
    testsupport::writeFile(sortFile,
                           base::win1252::encode(QStringLiteral("*Désignation=CONTRACT.Title\r\n")));
    base::globals().currentDossierId = dossier;
    db::Dataset& dossiers = m_module->MainFile;
    dossiers.open();
    dossiers.append();

    const struct {
        const char* name;
        std::function<QDialog*()> make;
        bool resizable;
    } cases[] = {
        {"TFileList", [] { return new ui::TFileList; }, true},
        {"TSortList", [&] { return new ui::TSortList(sortFile); }, true},
        {"TContractList",
         [&] {
             return new ui::TContractList(QStringLiteral(" Liste"),
                                          QStringLiteral("WHERE Id_File=%1").arg(dossier));
         },
         true},
        {"TEnterFile", [&] { return new ui::TEnterFile(dossiers); }, true},
        {"TGrandePolicesMsg", [] { return new ui::TGrandePolicesMsg; }, true},
        {"TEnterProperties", [] { return new ui::TEnterProperties; }, true},
        {"TEnterPassWord", [] { return new ui::TEnterPassWord; }, false},
        {"TEnterStr", [] { return new ui::TEnterStr; }, false},
        {"TBackupList", [] { return new ui::TBackupList; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QDialog> dialog(c.make());
        dialog->show();
        EXPECT_TRUE(fits(dialog->size())) << dialog->width() << " x " << dialog->height();
        EXPECT_TRUE(buttonsOutside(*dialog).isEmpty()) << buttonsOutside(*dialog).join(' ').toStdString();
        EXPECT_EQ(dialog->minimumSize() != dialog->maximumSize(), c.resizable);
        if (c.resizable) {
            // Made as small as it lets itself be, it still fits and shows its buttons.
            dialog->resize(dialog->minimumSizeHint().expandedTo(dialog->minimumSize()));
            EXPECT_TRUE(fits(dialog->size())) << dialog->width() << " x " << dialog->height();
            EXPECT_TRUE(buttonsOutside(*dialog).isEmpty()) << buttonsOutside(*dialog).join(' ').toStdString();
        }
        dialog->close();
    }
    dossiers.cancel();
}

} // namespace
