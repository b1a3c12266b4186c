/*
 * Checks how documents are prepared for mailing: the attachment entry string, its fields and the
 * size estimate, then the copies made for a contract page and for an attached file. It also checks
 * the message shown once the stored file is gone. The fixture supplies one contract in a module,
 * and each test adds the copy's path to copies.
 */
#include "publish/MailDocuments.h"

#include "base/UserDialogs.h"
#include "contracts/ContractFiles.h"
#include "contracts/ContractPages.h"
#include "contracts/Dossiers.h"
#include "contracts/OneContractFixture.h"
#include "publish/MailAttachmentEntry.h"

#include <QFile>
#include <QFileInfo>

namespace {

class MailDocumentsTest : public OneContractFixture {
  protected:
    MailDocumentsTest() : OneContractFixture(QStringLiteral("Courrier")) {}
};

} // namespace

TEST(MailAttachmentEntry, FieldsAndSizeEstimate) {
    const QString entry = publish::MakeAttachmentEntry(42, "/tmp/plan.jpg", "Image JPEG", "250 Ko");
    // The id is zero-padded to six digits and each field is closed by its marker, %&a% to %&d%.
    // MarkedField(n) returns the text between the n-th marker and the next one, so field 4, after
    // the last marker, is empty.
    EXPECT_EQ(entry, "000042%&a%/tmp/plan.jpg%&b%Image JPEG%&c%250 Ko%&d%");
    EXPECT_EQ(publish::MarkedField(entry, 1), "/tmp/plan.jpg");
    EXPECT_EQ(publish::MarkedField(entry, 2), "Image JPEG");
    EXPECT_EQ(publish::MarkedField(entry, 3), "250 Ko");
    EXPECT_EQ(publish::MarkedField(entry, 4), "");

    struct Case {
        QStringList sizes;
        qint64 estimate;
    };
    // 250 Ko gives 333333, which is 250 × 1000 × 4 / 3 truncated. 2,5 Ko, douze Ko and a bare 12
    // count as nothing. 3 Ko and 6 Ko give 9000 × 4 / 3 = 12000, with abc skipped.
    for (const Case& c : {Case{{"250 Ko"}, 333333}, Case{{"0 Ko"}, 0}, Case{{"douze Ko"}, 0}, Case{{"12"}, 0},
                          Case{{"2,5 Ko"}, 0}, Case{{"3 Ko", "abc", "6 Ko"}, 12000}}) {
        QStringList entries;
        for (const QString& size : c.sizes)
            entries << publish::MakeAttachmentEntry(1, "f", "t", size);
        EXPECT_EQ(publish::EstimateMailSize(entries), c.estimate) << c.sizes.join('|').toStdString();
    }
}

// A page's copy is named after its title plus .jpg. / and ? become _, while spaces and é stay.
TEST_F(MailDocumentsTest, APageGoesAsACopyNamedAfterItsTitle) {
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    const contracts::PageItem page =
        contracts::AddPage(*module, dossier, contract, picture, QStringLiteral("Plan / étage ?"));
    const auto document = publish::PreparePageMail(*module, page.id, page.title);
    ASSERT_TRUE(document);
    const QString copy = publish::MarkedField(document->entry, 1);
    copies << copy;
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Plan _ étage _.jpg"));
    EXPECT_EQ(testsupport::readFile(copy), testsupport::readFile(module->pageImagePath(page.id)));
    // The entry begins with the page id padded to six digits, as MakeAttachmentEntry writes it.
    EXPECT_TRUE(document->entry.startsWith(QStringLiteral("%1%&a%").arg(page.id, 6, 10, QLatin1Char('0'))));
    EXPECT_EQ(publish::MarkedField(document->entry, 2), "Image JPEG");
    // The size text is taken from the copy, which must be byte-identical to the stored picture.
    EXPECT_EQ(publish::MarkedField(document->entry, 3), contracts::FileSizeText(QFileInfo(copy).size()));
    EXPECT_FALSE(document->icon.isNull());

    // A picture removed by hand: the user is told, nothing is prepared.
    QFile::remove(module->pageImagePath(page.id));
    EXPECT_FALSE(publish::PreparePageMail(*module, page.id, page.title));
    // dialogs records message texts instead of showing them. This one starts with the notice, two
    // carriage returns and the quoted file name.
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("IMPOSSIBLE D'ENVOYER CE FICHIER !\r\rLe fichier \""));
}

// An attached file keeps its own name, accents included. Its type and size come from the original
// path and content.
TEST_F(MailDocumentsTest, AnAttachedFileGoesUnderItsOwnName) {
    const QString path = folder.file("Devis été.odt");
    // i from 0 to 4999 gives 10 + 180 + 2700 + 16000 = 18890 bytes of digits.
    QByteArray content;
    for (int i = 0; i < 5000; ++i)
        content += QByteArray::number(i);
    testsupport::writeFile(path, content);
    const qint64 id = contracts::AttachFile(*module, dossier, contract, path);

    const auto document = publish::PrepareFileMail(*module, id);
    ASSERT_TRUE(document);
    const QString copy = publish::MarkedField(document->entry, 1);
    copies << copy;
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("Devis été.odt"));
    EXPECT_EQ(testsupport::readFile(copy), content);
    EXPECT_EQ(publish::MarkedField(document->entry, 2), contracts::FileTypeName(path));
    EXPECT_EQ(publish::MarkedField(document->entry, 3), contracts::FileSizeText(content.size()));
    EXPECT_FALSE(document->icon.isNull());

    // With the stored copy removed, PrepareFileMail returns nothing and reports the same notice as
    // for pages.
    QFile::remove(module->attachedFilePath(id));
    EXPECT_FALSE(publish::PrepareFileMail(*module, id));
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("IMPOSSIBLE D'ENVOYER CE FICHIER !"));
}
