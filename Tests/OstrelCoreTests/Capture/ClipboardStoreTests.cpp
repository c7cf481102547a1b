#include "OstrelCore/Capture/ClipboardStore.h"
#include "StoreFolderFixture.h"

#include <QCryptographicHash>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

class ClipboardStoreTest : public StoreFolderFixture {
protected:
    void SetUp() override
    {
        StoreFolderFixture::SetUp();
        m_store = std::make_unique<ClipboardStore>(*m_db, path(u"Tavrin/Clipboard"_s));
    }

    std::optional<ClipboardItem> add(const ClipboardContent& content, int minute, qint64 limit = 50,
        const std::optional<QString>& app = std::nullopt)
    {
        return m_store->add(content, app, at(minute), limit);
    }

    QStringList imageFiles() const { return QDir(m_store->directory()).entryList(QDir::Files); }

    std::unique_ptr<ClipboardStore> m_store;
};

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

} // namespace

TEST(ClipboardContent, HashesTheTaggedWholeContent)
{
    EXPECT_EQ(ClipboardContent::text(u"abc"_s).hash(), sha256("t:abc"));
    EXPECT_EQ(ClipboardContent::link(u"https://a.example"_s).hash(), sha256("l:https://a.example"));
    EXPECT_EQ(ClipboardContent::image(QByteArray("\x89PNG", 4)).hash(), sha256(QByteArray("i:\x89PNG", 6)));
    EXPECT_EQ(ClipboardContent::files({u"/a"_s, u"/b"_s}).hash(), sha256("f:/a\n/b"));
    // The store finds a repeat by its hash, so contents are equal exactly when their hashes are.
    const struct {
        const char* what;
        ClipboardContent a, b;
        bool equal;
    } pairs[] = {
        {"same text", ClipboardContent::text(u"x"_s), ClipboardContent::text(u"x"_s), true},
        {"text and link", ClipboardContent::text(u"x"_s), ClipboardContent::link(u"x"_s), false},
        {"file order", ClipboardContent::files({u"/a"_s, u"/b"_s}), ClipboardContent::files({u"/b"_s, u"/a"_s}), false},
        {"image bytes", ClipboardContent::image("png1"), ClipboardContent::image("png2"), false},
        {"text and its tag", ClipboardContent::text(u"l:x"_s), ClipboardContent::link(u"x"_s), false},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(p.a == p.b, p.equal) << p.what;
        EXPECT_EQ(p.a.hash() == p.b.hash(), p.equal) << p.what;
    }
}

TEST_F(ClipboardStoreTest, ARepeatedCopyMovesItsRowToTheTop)
{
    const std::optional<ClipboardItem> first = add(ClipboardContent::text(u"hello"_s), 0, 50, u"Notes"_s);
    add(ClipboardContent::text(u"other"_s), 1);
    const std::optional<ClipboardItem> again = add(ClipboardContent::text(u"hello"_s), 2);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(again->id, first->id);
    EXPECT_EQ(again->createdAt, at(2));
    EXPECT_EQ(again->sourceApp, u"Notes"_s); // no new application keeps the old one
    EXPECT_EQ(add(ClipboardContent::text(u"hello"_s), 3, 50, u"Terminal"_s)->sourceApp, u"Terminal"_s);
    EXPECT_EQ(m_store->items().size(), 2);
    EXPECT_EQ(m_store->items().first().id, first->id);

    m_store->touch(m_store->items().last().id, at(9));
    EXPECT_EQ(m_store->items().first().text, u"other"_s);
}

TEST_F(ClipboardStoreTest, EachKindIsStoredAsItsRowAndEmptyContentIsRefused)
{
    const QString longText = u"é"_s.repeated(30000);
    const std::optional<ClipboardItem> cut = add(ClipboardContent::text(longText), 0);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->text, u"é"_s.repeated(20000));
    EXPECT_EQ(cut->byteSize, 40000);
    EXPECT_EQ(cut->contentHash, ClipboardContent::text(longText).hash());
    EXPECT_EQ(add(ClipboardContent::text(longText), 1)->id, cut->id);

    EXPECT_EQ(add(ClipboardContent::text(u"  a \n"_s), 2)->text, u"  a \n"_s);
    EXPECT_EQ(add(ClipboardContent::link(u"  a \n"_s), 3)->kind, ClipboardKind::link); // not a repeat of the text
    const std::optional<ClipboardItem> files = add(ClipboardContent::files({u"/x/a b"_s, u"/y"_s}), 4);
    EXPECT_EQ(files->text, u"/x/a b\n/y"_s);
    EXPECT_EQ(files->byteSize, 0);
    EXPECT_EQ(files->fileURLs().size(), 2);

    EXPECT_EQ(add(ClipboardContent::text(u" \n\t "_s), 5), std::nullopt);
    EXPECT_EQ(add(ClipboardContent::files({}), 6), std::nullopt);
    EXPECT_EQ(m_store->items().size(), 4);
}

TEST_F(ClipboardStoreTest, ImagesUpToTheLimitAreWrittenAsFilesOfTheirOwn)
{
    const QByteArray largest(ClipboardStore::maxImageBytes, 'p');
    const std::optional<ClipboardItem> image = add(ClipboardContent::image(largest), 0);
    ASSERT_TRUE(image && image->filePath);
    EXPECT_EQ(image->text, std::nullopt);
    EXPECT_EQ(image->byteSize, ClipboardStore::maxImageBytes);
    const QFileInfo file(*image->filePath);
    EXPECT_EQ(file.path(), m_store->directory());
    EXPECT_EQ(file.suffix(), u"png"_s);
    EXPECT_NE(file.completeBaseName(), image->id);
    EXPECT_EQ(file.size(), ClipboardStore::maxImageBytes);
    EXPECT_EQ(imageFiles().size(), 1); // no temporary file left behind

    EXPECT_EQ(add(ClipboardContent::image(largest + 'p'), 1), std::nullopt);
    EXPECT_EQ(imageFiles().size(), 1);
}

TEST_F(ClipboardStoreTest, PruningKeepsTheNewestUnpinnedEntriesAndTheirImagesOnly)
{
    const ClipboardItem oldest = *add(ClipboardContent::image("first"), 0);
    const ClipboardItem pinned = *add(ClipboardContent::image("pinned"), 1);
    m_store->setPinned(pinned.id, true);
    for (int i = 2; i < 51; ++i)
        add(ClipboardContent::text(u"copy %1"_s.arg(i)), i);
    EXPECT_EQ(m_store->items().size(), 51); // 50 unpinned, 1 pinned

    add(ClipboardContent::text(u"newest"_s), 60);
    const QList<ClipboardItem> items = m_store->items();
    EXPECT_EQ(items.size(), 51);
    EXPECT_EQ(items.first().id, pinned.id);
    EXPECT_EQ(items.at(1).text, u"newest"_s);
    EXPECT_FALSE(QFileInfo::exists(*oldest.filePath));
    EXPECT_TRUE(QFileInfo::exists(*pinned.filePath));

    m_store->prune(0);
    EXPECT_EQ(m_store->items(), QList<ClipboardItem> {m_store->items().first()});
    m_store->clear(true);
    EXPECT_TRUE(m_store->items().isEmpty());
    EXPECT_TRUE(imageFiles().isEmpty());
}

TEST_F(ClipboardStoreTest, RemovalDeletesOnlyImagesInTheClipboardFolder)
{
    const QString outside = write(u"Pictures/7F3A9C1E-2B4D-4E6F-8A0B-1C2D3E4F5A6B.png"_s);
    const QString named = write(u"Tavrin/Clipboard/notes.png"_s);
    const QString link = m_store->directory() + u"/0D1B2C3A-4E5F-4A6B-8C7D-9E0F1A2B3C4D.png"_s;
    ASSERT_TRUE(QFile::link(outside, link));
    int n = 0;
    m_db->write([&](Connection& c) {
        for (const QString& file : {outside, named, link, m_store->directory() + u"/../../Pictures/x.png"_s}) {
            insertRecord(c,
                ClipboardItem {u"ID%1"_s.arg(n), ClipboardKind::image, std::nullopt, file, u"hash%1"_s.arg(n),
                    std::nullopt, 1, false, at(n)});
            ++n;
        }
    });
    m_store->clear(true);
    EXPECT_TRUE(m_store->items().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(named));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

TEST_F(ClipboardStoreTest, AFailedInsertRemovesItsImageAndAFailedPruneKeepsTheAdd)
{
    addUnreadableRow(u"clipboard_items"_s, u"id, kind, content_hash, created_at"_s,
        u"'OLD', 'hologram', 'h', '2020-01-01 00:00:00.000'"_s);
    const std::optional<ClipboardItem> kept = add(ClipboardContent::text(u"kept"_s), 0, 0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(rowCount(u"clipboard_items"_s), 2);

    refuseInserts(u"clipboard_items"_s);
    EXPECT_ANY_THROW(add(ClipboardContent::image("png"), 1));
    EXPECT_TRUE(imageFiles().isEmpty());
}
