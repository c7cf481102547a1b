#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Capture/ShelfStore.h"
#include "OstrelCore/Support/Graphemes.h"
#include "OstrelCore/Support/UUIDText.h"
#include "OstrelCore/Capture/StoreFolder.h"
#include "StoreFolderFixture.h"

#include <QFile>

#include <atomic>
#include <thread>

#include <cstdio>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

class ShelfStoreTest : public StoreFolderFixture {
protected:
    void SetUp() override
    {
        StoreFolderFixture::SetUp();
        m_store = std::make_unique<ShelfStore>(*m_db, path(u"Tavrin/Shelf"_s));
    }

    QStringList names() const
    {
        QStringList result;
        for (const ShelfItem& item : m_store->items())
            result.append(item.name);
        return result;
    }

    std::unique_ptr<ShelfStore> m_store;
};

} // namespace

TEST_F(ShelfStoreTest, ACopyLivesInItsOwnFolderAndIsAddedOnce)
{
    const QString source = write(u"Desktop/Screenshot 2025-03-04.png"_s, "pixels");
    const std::optional<ShelfItem> item = m_store->addCopy(source, ShelfKind::screenshot, at(0), 40);
    ASSERT_TRUE(item);
    const QFileInfo copy(item->filePath);
    EXPECT_EQ(copy.fileName(), u"Screenshot 2025-03-04.png"_s);
    EXPECT_EQ(QFileInfo(copy.path()).path(), m_store->directory());
    EXPECT_NE(copy.dir().dirName(), item->id);
    EXPECT_EQ(item->originalPath, source);
    EXPECT_TRUE(item->ownedCopy);
    EXPECT_FALSE(item->pinned);
    EXPECT_EQ(m_store->items(), QList<ShelfItem> {*item});

    EXPECT_EQ(m_store->addCopy(source, ShelfKind::screenshot, at(1), 40), std::nullopt);
    EXPECT_EQ(QDir(m_store->directory()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    // The copy's path is not the original's, so the file may still be added as a reference.
    EXPECT_TRUE(m_store->addReference(source, at(2), 40));
    EXPECT_EQ(m_store->addCopy(source, ShelfKind::file, at(3), 40), std::nullopt);
    EXPECT_EQ(m_store->addReference(source, at(4), 40), std::nullopt);
}

TEST_F(ShelfStoreTest, OwnedLocationsMakeAnyNameASafeFileName)
{
    const std::pair<QString, QString> cases[] = {
        {u"a/b: c"_s, u"a-b. c"_s},
        {u"   "_s, u"Untitled"_s},
        {u".."_s, u"Untitled"_s},
        {u"../../escape"_s, u"..-..-escape"_s},
        {u"  Recap 2025-03-04.png \n"_s, u"Recap 2025-03-04.png"_s},
        {QString(300, u'x'), QString(180, u'x')},
    };
    for (const auto& [name, expected] : cases) {
        const QFileInfo location(m_store->newOwnedLocation(name));
        EXPECT_EQ(location.fileName(), expected) << name.toStdString();
        EXPECT_EQ(QFileInfo(location.path()).path(), m_store->directory()) << name.toStdString();
        EXPECT_TRUE(QFileInfo(location.path()).isDir());
    }
    // Characters as the user sees them: a letter keeps its accent, and 85 of them fill the 255 bytes.
    const QString accented = u"e\u0301"_s.repeated(200);
    EXPECT_EQ(QFileInfo(m_store->newOwnedLocation(accented)).fileName(), u"e\u0301"_s.repeated(85));

    // Where the file system's 255 bytes end before 180 characters, the name ends there, between
    // two characters, and the file can be made.
    const std::pair<QString, QString> scripts[] = {
        {u"Голосовая заметка о длинной встрече "_s.repeated(6), u"Cyrillic, two bytes a letter"_s},
        {u"長い会議のボイスメモ"_s.repeated(20), u"Japanese, three bytes a letter"_s},
        {u"क्षि"_s.repeated(60), u"Devanagari clusters of four code points"_s},
    };
    for (const auto& [title, script] : scripts) {
        SCOPED_TRACE(script.toStdString());
        const QString location = m_store->newOwnedLocation(u"Voice – "_s + title + u".m4a"_s);
        const QString name = QFileInfo(location).fileName();
        EXPECT_LE(name.toUtf8().size(), 255);
        EXPECT_GT(name.toUtf8().size(), 240) << "cut no shorter than the bytes need";
        EXPECT_TRUE((u"Voice – "_s + title).startsWith(name));
        EXPECT_EQ(Graphemes::split(name), Graphemes::split(u"Voice – "_s + title).first(Graphemes::count(name)));
        QFile file(location);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
}

TEST_F(ShelfStoreTest, OwnedFilesMustLieInTheShelfAndVoiceNotesStartPinned)
{
    const QString note = m_store->newOwnedLocation(u"Voice note.m4a"_s);
    write(QDir(m_root.path()).relativeFilePath(note));
    const ShelfItem item = m_store->addOwned(note, ShelfKind::voice, at(0), 0);
    EXPECT_TRUE(item.pinned);
    EXPECT_EQ(item.originalPath, std::nullopt);
    EXPECT_EQ(m_store->items(), QList<ShelfItem> {item}); // pinned: the prune to 0 kept it

    for (const QString& outside :
        {write(u"elsewhere.txt"_s), path(u"Tavrin/Shelf/../escape.txt"_s), path(u"Tavrin/ShelfX/a"_s)}) {
        try {
            m_store->addOwned(outside, ShelfKind::file, at(1), 40);
            ADD_FAILURE() << outside.toStdString();
        } catch (const OstrelError& error) {
            EXPECT_EQ(error, OstrelError::invalid(u"File is outside the shelf folder."_s));
        }
    }
    EXPECT_EQ(m_store->items().size(), 1);
}

TEST_F(ShelfStoreTest, PruningKeepsTheNewestUnpinnedItemsAndEveryPinnedOne)
{
    QList<ShelfItem> copies;
    for (int i = 0; i < 3; ++i)
        copies.append(*m_store->addCopy(write(u"in/%1.txt"_s.arg(i)), ShelfKind::file, at(i), 40));
    m_store->setPinned(copies[0].id, true);
    const ShelfItem reference = *m_store->addReference(write(u"in/ref.txt"_s), at(3), 40);

    m_store->addCopy(write(u"in/4.txt"_s), ShelfKind::file, at(4), 2);
    EXPECT_EQ(names(), (QStringList {u"0.txt"_s, u"4.txt"_s, u"ref.txt"_s}));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copies[1].filePath).path()));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(copies[2].filePath).path()));
    EXPECT_TRUE(QFileInfo::exists(copies[0].filePath));

    m_store->prune(-5);
    EXPECT_EQ(names(), QStringList {u"0.txt"_s});
    // A reference is the user's own file and never deleted.
    EXPECT_TRUE(QFileInfo::exists(reference.filePath));

    m_store->clear(false);
    EXPECT_EQ(names(), QStringList {u"0.txt"_s});
    m_store->clear(true);
    EXPECT_TRUE(m_store->items().isEmpty());
    EXPECT_TRUE(QDir(m_store->directory()).isEmpty());
}

// A stored path is outside input: removal deletes only an item's own folder inside the shelf.
TEST_F(ShelfStoreTest, RemovalNeverDeletesOutsideTheShelfOrThroughALink)
{
    const QString victim = write(u"victim/keep.txt"_s);
    const QString uuidOutside = write(u"other/0D1B2C3A-4E5F-4A6B-8C7D-9E0F1A2B3C4D/keep.txt"_s);
    const QString shelf = m_store->directory();
    const QString linkFolder = shelf + u"/7F3A9C1E-2B4D-4E6F-8A0B-1C2D3E4F5A6B"_s;
    ASSERT_TRUE(QFile::link(path(u"victim"_s), linkFolder));
    const QString rootFile = write(QDir(m_root.path()).relativeFilePath(shelf + u"/loose.txt"_s));

    const QString stored[] = {victim, uuidOutside, linkFolder + u"/keep.txt"_s, rootFile,
        shelf + u"/../victim/keep.txt"_s, shelf + u"/A/../../victim/keep.txt"_s};
    m_db->write([&](Connection& c) {
        for (const QString& file : stored)
            insertRecord(c, ShelfItem {newUUIDText(), ShelfKind::file, file, std::nullopt, u"x"_s, true, false, at(0)});
    });
    m_store->clear(true);

    EXPECT_TRUE(m_store->items().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(victim));
    EXPECT_TRUE(QFileInfo::exists(uuidOutside));
    EXPECT_TRUE(QFileInfo(linkFolder).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(rootFile));
    EXPECT_TRUE(QFileInfo(shelf).isDir());
}

TEST_F(ShelfStoreTest, AShelfFolderThatIsALinkHasNothingDeletedThroughIt)
{
    const QString entry = u"0D1B2C3A-4E5F-4A6B-8C7D-9E0F1A2B3C4D"_s;
    const QString kept = write(u"elsewhere/"_s + entry + u"/keep.txt"_s);
    const QString linked = path(u"Tavrin/LinkedShelf"_s);
    ASSERT_TRUE(QFile::link(path(u"elsewhere"_s), linked));
    ShelfStore store(*m_db, linked);
    m_db->write([&](Connection& c) {
        insertRecord(c,
            ShelfItem {newUUIDText(), ShelfKind::file, linked + u'/' + entry + u"/keep.txt"_s, std::nullopt,
                u"keep.txt"_s, true, false, at(0)});
    });
    store.clear(true);
    EXPECT_TRUE(store.items().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(kept));
}

// The race of a check followed by a recursive delete: an item folder swapped for a link to the
// user's files while it is being deleted must never empty the link's target.
TEST_F(ShelfStoreTest, AnItemFolderSwappedForALinkMidDeleteNeverEmptiesTheTarget)
{
    const StoreFolder folder(m_store->directory());
    const QString target = path(u"precious"_s);
    const QString entry = m_store->directory() + u"/7F3A9C1E-2B4D-4E6F-8A0B-1C2D3E4F5A6B"_s;
    const QString link = path(u"link"_s);
    ASSERT_TRUE(QFile::link(target, link));
    std::atomic<bool> stop = false;
    for (int round = 0; round < 60 && !testing::Test::HasFailure(); ++round) {
        for (int i = 0; i < 20; ++i)
            write(u"precious/f%1"_s.arg(i));
        for (int i = 0; i < 20; ++i)
            write(QDir(m_root.path()).relativeFilePath(entry + u"/f%1"_s.arg(i)));
        // Swaps the real folder and the link back and forth while the delete runs.
        const QString parked = path(u"parked"_s);
        stop = false;
        std::thread swapper([&] {
            const QByteArray e = QFile::encodeName(entry), l = QFile::encodeName(link), p = QFile::encodeName(parked);
            while (!stop) {
                if (::rename(e.constData(), p.constData()) == 0) {
                    ::rename(l.constData(), e.constData());
                    ::rename(e.constData(), l.constData());
                    ::rename(p.constData(), e.constData());
                }
            }
        });
        folder.removeEntry(entry);
        stop = true;
        swapper.join();
        ASSERT_EQ(QDir(target).entryList(QDir::Files).size(), 20) << "round " << round;
        ASSERT_TRUE(QFileInfo(link).isSymLink());
        QDir(parked).removeRecursively();
        QDir(entry).removeRecursively();
    }
}

TEST_F(ShelfStoreTest, AFailedPruneKeepsTheAdd)
{
    addUnreadableRow(u"shelf_items"_s, u"id, kind, file_path, name, owned_copy, created_at"_s,
        u"'OLD', 'hologram', '/nowhere', 'x', 0, '2020-01-01 00:00:00.000'"_s);
    const std::optional<ShelfItem> item = m_store->addCopy(write(u"in/a.txt"_s), ShelfKind::file, at(0), 0);
    ASSERT_TRUE(item);
    EXPECT_TRUE(QFileInfo::exists(item->filePath));
    EXPECT_EQ(rowCount(u"shelf_items"_s), 2);
}

TEST_F(ShelfStoreTest, AFailedInsertTakesItsCopyAlong)
{
    refuseInserts(u"shelf_items"_s);
    EXPECT_ANY_THROW(m_store->addCopy(write(u"in/a.txt"_s), ShelfKind::file, at(0), 40));
    EXPECT_TRUE(QDir(m_store->directory()).isEmpty());
    // A file that cannot be copied leaves no folder behind either.
    EXPECT_ANY_THROW(m_store->addCopy(path(u"in/missing.txt"_s), ShelfKind::file, at(0), 40));
    EXPECT_TRUE(QDir(m_store->directory()).isEmpty());
}
