#include "OstrelCore/Capture/ClipboardItem.h"
#include "OstrelCore/Capture/ShelfItem.h"
#include "OstrelCore/Database/DatabaseError.h"
#include "OstrelCore/Database/DatabaseManager.h"
#include "OstrelCore/Models/DoubleTapDetector.h"
#include "OstrelCore/Models/OstrelError.h"
#include "OstrelCore/Tracking/AppUsageRecord.h"
#include "OstrelCore/Tracking/WorkSessionRecord.h"

#include <QTimeZone>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

namespace {

QDateTime recordedAt(int hour, int minute = 0, int ms = 0)
{
    return QDateTime(QDate(2024, 3, 5), QTime(hour, minute, 0, ms), QTimeZone::utc());
}

ShelfItem shelfItem()
{
    return {u"8D2B1C1E-0000-4000-8000-000000000001"_s, ShelfKind::screenshot, u"/home/me/Shelf/shot.png"_s,
        std::nullopt, u"shot.png"_s, true, false, recordedAt(9, 15, 123)};
}

ClipboardItem clipboardItem()
{
    return {u"8D2B1C1E-0000-4000-8000-000000000002"_s, ClipboardKind::file, u"/a b/c.txt\n\n/d.txt"_s, std::nullopt,
        u"hash"_s, u"Files"_s, 0, true, recordedAt(10)};
}

} // namespace

TEST(Records, DerivedValues)
{
    WorkSessionRecord session {
        u"S"_s, u"2024-03-05"_s, recordedAt(9), recordedAt(10), std::nullopt, 3600, std::nullopt};
    EXPECT_EQ(session.end(), recordedAt(10));
    session.endedAt = recordedAt(8); // an end before the last activity is still the end
    EXPECT_EQ(session.end(), recordedAt(8));

    EXPECT_EQ(shelfItem().url(), QUrl(u"file:///home/me/Shelf/shot.png"_s));

    const ClipboardItem files = clipboardItem();
    EXPECT_EQ(files.fileURLs(), (QList<QUrl> {QUrl::fromLocalFile(u"/a b/c.txt"_s), QUrl::fromLocalFile(u"/d.txt"_s)}));
    for (ClipboardKind kind : {ClipboardKind::text, ClipboardKind::link, ClipboardKind::image}) {
        ClipboardItem other = files;
        other.kind = kind;
        EXPECT_TRUE(other.fileURLs().isEmpty()) << toString(kind).toStdString();
    }
    ClipboardItem noText = files;
    noText.text.reset();
    EXPECT_TRUE(noText.fileURLs().isEmpty());

    const AppUsageRecord usage {
        u"2024-03-05"_s, u"org.mozilla.firefox"_s, u"Firefox"_s, std::nullopt, 1, 0, 0, recordedAt(9)};
    EXPECT_EQ(usage.id(), u"org.mozilla.firefox"_s);
}

// Every field takes part in equality and in the hash: changing any one of them makes another record.
template <typename Record>
void expectEveryFieldCounts(
    const Record& original, const std::vector<std::pair<const char*, std::function<void(Record&)>>>& changes)
{
    const Record copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(qHash(copy), qHash(original));
    for (const auto& [field, change] : changes) {
        Record changed = original;
        change(changed);
        EXPECT_NE(changed, original) << field;
        EXPECT_NE(qHash(changed), qHash(original)) << field;
    }
}

TEST(Records, EqualityAndHashingCoverEveryField)
{
    expectEveryFieldCounts<ShelfItem>(shelfItem(),
        {
            {"id", [](ShelfItem& i) { i.id = u"other"_s; }},
            {"kind", [](ShelfItem& i) { i.kind = ShelfKind::voice; }},
            {"filePath", [](ShelfItem& i) { i.filePath = u"/elsewhere.png"_s; }},
            {"originalPath", [](ShelfItem& i) { i.originalPath = QString(); }},
            {"name", [](ShelfItem& i) { i.name = u"other.png"_s; }},
            {"ownedCopy", [](ShelfItem& i) { i.ownedCopy = false; }},
            {"pinned", [](ShelfItem& i) { i.pinned = true; }},
            {"createdAt", [](ShelfItem& i) { i.createdAt = i.createdAt.addMSecs(1); }},
        });
    expectEveryFieldCounts<ClipboardItem>(clipboardItem(),
        {
            {"id", [](ClipboardItem& i) { i.id = u"other"_s; }},
            {"kind", [](ClipboardItem& i) { i.kind = ClipboardKind::text; }},
            {"text", [](ClipboardItem& i) { i.text.reset(); }},
            {"filePath", [](ClipboardItem& i) { i.filePath = QString(); }},
            {"contentHash", [](ClipboardItem& i) { i.contentHash = u"other"_s; }},
            {"sourceApp absent", [](ClipboardItem& i) { i.sourceApp.reset(); }},
            {"sourceApp empty", [](ClipboardItem& i) { i.sourceApp = QString(); }},
            {"byteSize", [](ClipboardItem& i) { i.byteSize = 1; }},
            {"pinned", [](ClipboardItem& i) { i.pinned = false; }},
            {"createdAt", [](ClipboardItem& i) { i.createdAt = i.createdAt.addSecs(1); }},
        });
    // Absent is not the empty text.
    ClipboardItem noSource = clipboardItem();
    noSource.sourceApp.reset();
    ClipboardItem emptySource = clipboardItem();
    emptySource.sourceApp = QString();
    EXPECT_NE(emptySource, noSource);
    EXPECT_NE(qHash(emptySource), qHash(noSource));
}

TEST(Records, KindsAreMatchedExactly)
{
    struct Case {
        const char* text;
        std::optional<ShelfKind> shelf;
        std::optional<ClipboardKind> clipboard;
    };
    const Case cases[] = {
        {"screenshot", ShelfKind::screenshot, std::nullopt},
        {"recording", ShelfKind::recording, std::nullopt},
        {"voice", ShelfKind::voice, std::nullopt},
        {"file", ShelfKind::file, ClipboardKind::file},
        {"text", std::nullopt, ClipboardKind::text},
        {"link", std::nullopt, ClipboardKind::link},
        {"image", std::nullopt, ClipboardKind::image},
        {"Screenshot", std::nullopt, std::nullopt},
        {"file ", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(fromString<ShelfKind>(text), c.shelf) << c.text;
        EXPECT_EQ(fromString<ClipboardKind>(text), c.clipboard) << c.text;
        if (c.shelf) {
            EXPECT_EQ(toString(*c.shelf), text);
        }
        if (c.clipboard) {
            EXPECT_EQ(toString(*c.clipboard), text);
        }
    }
}

TEST(Records, RowsRoundTripThroughTheirTables)
{
    auto db = DatabaseManager::inMemory();
    const WorkSessionRecord session {
        u"S"_s, u"2024-03-05"_s, recordedAt(9), recordedAt(10, 0, 999), recordedAt(11), 3600, u"away"_s};
    const AppUsageRecord usage {
        u"2024-03-05"_s, u"b"_s, u"B"_s, u"/usr/share/applications/b.desktop"_s, 2, 1, 30, recordedAt(9)};
    db->write([&](Connection& c) {
        insertRecord(c, session);
        insertRecord(c, usage);
        insertRecord(c, shelfItem());
        insertRecord(c, clipboardItem());
    });
    db->read([&](Connection& c) {
        EXPECT_EQ(fetchRecords<WorkSessionRecord>(c, {}), QList {session});
        EXPECT_EQ(fetchRecords<AppUsageRecord>(c, {}), QList {usage});
        EXPECT_EQ(fetchRecords<ShelfItem>(c, {}), QList {shelfItem()});
        EXPECT_EQ(fetchRecords<ClipboardItem>(c, u"WHERE content_hash = ?"_s, u"hash"_s), QList {clipboardItem()});
    });

    ShelfItem changed = shelfItem();
    changed.pinned = true;
    changed.originalPath = u"/tmp/shot.png"_s;
    AppUsageRecord otherUsage = usage;
    otherUsage.foregroundSeconds = 99;
    db->write([&](Connection& c) {
        EXPECT_EQ(updateRecord(c, changed), 1);
        EXPECT_EQ(updateRecord(c, otherUsage), 1);
        EXPECT_EQ(deleteRecord(c, clipboardItem()), 1);
        EXPECT_EQ(deleteRecord(c, clipboardItem()), 0);
    });
    db->read([&](Connection& c) {
        EXPECT_EQ(fetchRecords<ShelfItem>(c, {}), QList {changed});
        EXPECT_EQ(fetchRecords<AppUsageRecord>(c, {}), QList {otherUsage});
        EXPECT_TRUE(fetchRecords<ClipboardItem>(c, {}).isEmpty());
    });
}

TEST(Records, FirstRecordAndExistenceFollowTheClauses)
{
    auto db = DatabaseManager::inMemory();
    ShelfItem later = shelfItem();
    later.id = u"8D2B1C1E-0000-4000-8000-000000000003"_s;
    later.createdAt = recordedAt(11);
    db->write([&](Connection& c) {
        insertRecord(c, shelfItem());
        insertRecord(c, later);
    });
    db->read([&](Connection& c) {
        EXPECT_EQ(fetchFirstRecord<ShelfItem>(c, u"ORDER BY created_at DESC"_s), later);
        EXPECT_EQ(fetchFirstRecord<ShelfItem>(c, u"WHERE id = ?"_s, shelfItem().id), shelfItem());
        EXPECT_EQ(fetchFirstRecord<ShelfItem>(c, u"WHERE id = ?"_s, u"missing"_s), std::nullopt);
        EXPECT_TRUE(recordExists<ShelfItem>(c, u"WHERE file_path = ?"_s, shelfItem().filePath));
        EXPECT_FALSE(recordExists<ShelfItem>(c, u"WHERE file_path = ?"_s, u"/elsewhere.png"_s));
        EXPECT_FALSE(recordExists<ClipboardItem>(c, {}));
    });
}

TEST(Records, ARowThatDoesNotDecodeFailsTheWholeRead)
{
    auto db = DatabaseManager::inMemory();
    db->write([&](Connection& c) {
        insertRecord(c, shelfItem());
        c.execute(u"INSERT INTO shelf_items (id, kind, file_path, name, owned_copy, created_at) "
                  "VALUES ('X', 'Screenshot', '/f', 'n', 0, '2024-03-05 09:00:00.000')"_s);
        c.execute(u"INSERT INTO work_sessions (id, day, started_at, last_active_at) "
                  "VALUES ('W', '2024-03-05', 'not a time', '2024-03-05 09:00:00.000')"_s);
    });
    EXPECT_THROW(db->read([](Connection& c) { return fetchRecords<ShelfItem>(c, {}); }), DatabaseError);
    EXPECT_THROW(db->read([](Connection& c) { return fetchRecords<WorkSessionRecord>(c, {}); }), DatabaseError);
}

TEST(DoubleTapDetector, PressesWithinTheWindowFormADoublePress)
{
    struct Case {
        const char* what;
        std::vector<double> presses;
        std::vector<bool> results;
    };
    const Case cases[] = {
        {"on the boundary", {10.00, 10.35}, {false, true}},
        {"just outside", {10.00, 10.36}, {false, false}},
        {"earlier time starts over", {10.00, 9.90}, {false, false}},
        {"three quick presses", {1.0, 1.1, 1.2}, {false, true, false}},
        {"outside, then the late one pairs", {10.00, 10.36, 10.50}, {false, false, true}},
    };
    for (const Case& c : cases) {
        DoubleTapDetector detector(0.35);
        std::vector<bool> results;
        for (double time : c.presses)
            results.push_back(detector.press(time));
        EXPECT_EQ(results, c.results) << c.what;
    }
    DoubleTapDetector detector(0.35);
    detector.press(10.36);
    EXPECT_EQ(detector.lastPress, 10.36);
    detector.reset();
    EXPECT_FALSE(detector.press(10.40));
}

TEST(OstrelError, MessagesForTheUser)
{
    EXPECT_EQ(OstrelError::notFound(u"Script"_s).errorDescription(), u"Script could not be found."_s);
    EXPECT_EQ(OstrelError::invalid(QString()).errorDescription(), QString());
    EXPECT_STREQ(OstrelError::invalid(u"Nope"_s).what(), "Nope");
    EXPECT_EQ(OstrelError::invalid(u"x"_s), OstrelError::invalid(u"x"_s));
    EXPECT_FALSE(OstrelError::invalid(u"x"_s) == OstrelError::notFound(u"x"_s));
}
