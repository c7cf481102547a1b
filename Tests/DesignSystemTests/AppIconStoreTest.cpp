// The icon store's order of sources on this computer (a private XDG data folder with desktop
// entries and an icon theme), and its online lookup against a TLS stub of the search service.
#include "DesignSystemTesting.h"
#include "Ostrel/DesignSystem/AppIconStore.h"
#include "Ostrel/DesignSystem/Components/AppIconTile.h"
#include "OstrelCore/DesignSystem/AppIconSearch.h"
#include "OstrelCore/Web/HTTPClient.h"
#include "Platform/Linux/LinuxWorkspace.h"
#include "Support/EventLoop.h"
#include "Support/TemporaryHome.h"
#include "Support/TlsStub.h"
#include "ViewKit/Element.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

using namespace ostrel;
using namespace viewkit;

namespace {

QImage filled(QColor colour, int side = 48)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QByteArray png(QColor colour, int side = 48)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    filled(colour, side).save(&buffer, "PNG");
    return bytes;
}

QColor centre(const std::optional<QImage>& image)
{
    return image ? image->pixelColor(image->width() / 2, image->height() / 2) : QColor();
}

void write(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A private data folder: desktop entries, an icon theme, a logo folder and the icon cache.
class IconStoreFixture : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString data = folder.path();
        write(data + "/icons/hicolor/index.theme",
            "[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        write(data + "/icons/hicolor/48x48/apps/zoom-meetings.png", png(Qt::blue));
        QIcon::setThemeSearchPaths({data + "/icons"});
        QIcon::setThemeName(QStringLiteral("hicolor"));
        write(data + "/slack.png", png(Qt::red));
        write(data + "/applications/com.slack.Slack.desktop",
            "[Desktop Entry]\nType=Application\nName=Slack\nExec=slack\nIcon=" + (data + "/slack.png").toUtf8() + "\n");
        write(data + "/applications/zoom.desktop",
            "[Desktop Entry]\nType=Application\nName=Zoom Workplace\nExec=zoom\nIcon=zoom-meetings\n");
        // A logo for a name that also has an entry: the entry wins.
        write(data + "/logos/slack.png", png(Qt::yellow));
        write(data + "/logos/gmail.png", png(Qt::green));
        write(data + "/logos/notion.png", png(Qt::cyan));
        write(cacheFolder() + "/" + AppIconSearch::cacheFileName("notion"), png(Qt::magenta));
        write(cacheFolder() + "/" + AppIconSearch::cacheFileName("figma"), png(Qt::darkGreen));

        workspace = std::make_unique<platform::LinuxWorkspace>(
            QDBusConnection(QStringLiteral("none")), QStringList {data + "/applications"}, QByteArray(":none"));
        store = std::make_unique<AppIconStore>(*workspace, http, configuration());
        ASSERT_TRUE(waitUntil([&] { return workspace->installedApplicationsKnown(); }));
    }

    QString cacheFolder() const { return folder.path() + "/share/Tavrin/AppIcons"; }
    AppIconStore::Configuration configuration() const
    {
        return {cacheFolder(), folder.path() + "/logos", stub.url(), QStringLiteral("in")};
    }

    QTemporaryDir folder;
    TlsStub stub;
    HTTPClient http;
    std::unique_ptr<platform::LinuxWorkspace> workspace;
    std::unique_ptr<AppIconStore> store;
};

// The store's answer once the workspace has found the icon: it finds icons off the caller's thread.
std::optional<QImage> settled(AppIconStore& store, const QString& name, const std::optional<QString>& path = {})
{
    std::optional<QImage> icon;
    waitUntil([&] { return (icon = store.icon(name, path)).has_value(); });
    return icon;
}

QByteArray searchReply(const QString& title, const QString& artwork)
{
    const QJsonObject result {{"trackName", title}, {"artworkUrl512", artwork}};
    return TlsStub::response(
        200, "application/json", QJsonDocument(QJsonObject {{"results", QJsonArray {result}}}).toJson());
}

} // namespace

TEST_F(IconStoreFixture, SourcesOnThisComputerInOrder)
{
    const struct {
        const char* name;
        QColor colour;
    } cases[] = {
        {"Slack", Qt::red}, // the desktop entry's icon file, before the logo
        {"zoom workplace", Qt::blue}, // an entry's theme icon, by its name
        {"ZOOM", Qt::blue}, // by its id
        {"Gmail: Email by Google", Qt::green}, // a built-in logo
        {"Notion", Qt::cyan}, // a logo before a cached icon
        {"Figma", Qt::darkGreen}, // the cache of an earlier lookup
    };
    for (const auto& c : cases)
        EXPECT_EQ(centre(settled(*store, QString::fromUtf8(c.name))), c.colour) << c.name;
    EXPECT_EQ(store->icon(QStringLiteral("Nothing Like It")), std::nullopt);
    EXPECT_TRUE(stub.requests().isEmpty()); // online lookups are off by default
}

// Asked before the workspace has read the installed entries, the store goes nowhere else for a name
// that may be one of them, and the tile fills in once they are read.
TEST_F(IconStoreFixture, ANameAskedBeforeTheEntriesAreReadIsFoundOnceTheyArrive)
{
    stub.answer("/search", searchReply("Slack", stub.url("/art/slack.png").toString()));
    platform::LinuxWorkspace early(
        QDBusConnection(QStringLiteral("none")), QStringList {folder.path() + "/applications"}, QByteArray(":none"));
    AppIconStore fresh(early, http, configuration());
    fresh.onlineLookups = [] { return true; };
    ViewHost host([&] {
        return View(AppIconTile {QStringLiteral("Zoom Workplace"), std::nullopt, 40})
            .environment<AppIconStoreKey>(&fresh);
    });
    host.layout(QSizeF(40, 40));
    ASSERT_FALSE(early.installedApplicationsKnown());
    EXPECT_NE(host.root()->findText(QStringLiteral("Z")), nullptr);

    ASSERT_TRUE(waitUntil([&] {
        host.updateNow();
        return host.root()->findKind(QStringLiteral("Image")) != nullptr;
    }));
    EXPECT_EQ(centre(settled(fresh, QStringLiteral("Zoom Workplace"))), QColor(Qt::blue));
    EXPECT_TRUE(stub.requests().isEmpty());
}

TEST_F(IconStoreFixture, FoundIconsAreKeptAndABundlePathIsAskedDirectly)
{
    EXPECT_EQ(centre(settled(*store, QStringLiteral("Slack"))), QColor(Qt::red));
    // The second call touches no disk: the files are gone, the icon stays.
    QDir(folder.path() + "/applications").removeRecursively();
    QFile::remove(folder.path() + "/slack.png");
    EXPECT_EQ(centre(store->icon(QStringLiteral("SLACK"))), QColor(Qt::red));

    // A bundle path goes straight to the workspace, whatever the name.
    write(folder.path() + "/other.desktop", "[Desktop Entry]\nType=Application\nName=Other\nIcon=zoom-meetings\n");
    EXPECT_EQ(centre(settled(*store, QStringLiteral("Slack"), folder.path() + "/other.desktop")), QColor(Qt::blue));
}

TEST_F(IconStoreFixture, OnlineLookupStartsOncePerNameAndDelivers)
{
    ASSERT_TRUE(stub.isListening());
    stub.answer("/search", searchReply("Linear: Plan and build", stub.url("/art/linear.png").toString()));
    stub.answer("/art/linear.png", TlsStub::response(200, "image/png", png(QColor(0x5E, 0x6A, 0xD2), 64)));

    // A tile shows the letter until the icon arrives, then re-renders by itself.
    ViewHost host([&] {
        return View(AppIconTile {QStringLiteral("Linear"), std::nullopt, 40}).environment<AppIconStoreKey>(store.get());
    });
    host.layout(QSizeF(40, 40));
    EXPECT_NE(host.root()->findText(QStringLiteral("L")), nullptr);
    EXPECT_TRUE(stub.requests().isEmpty());

    store->onlineLookups = [] { return true; };
    EXPECT_EQ(store->icon(QStringLiteral("Linear")), std::nullopt);
    EXPECT_EQ(store->icon(QStringLiteral("linear")), std::nullopt); // no second lookup
    ASSERT_TRUE(waitUntil([&] { return store->fetched().untracked().contains(QStringLiteral("linear")); }));
    ASSERT_EQ(stub.requests().size(), 2);
    EXPECT_TRUE(stub.requests().first().startsWith("/search?term=Linear&entity=software&country=in&limit=8"));

    EXPECT_EQ(centre(store->icon(QStringLiteral("LINEAR"))), QColor(0x5E, 0x6A, 0xD2));
    EXPECT_TRUE(QFile::exists(cacheFolder() + "/" + AppIconSearch::cacheFileName("linear")));
    ASSERT_TRUE(waitUntil([&] {
        host.updateNow();
        return host.root()->findKind(QStringLiteral("Image")) != nullptr;
    }));
    EXPECT_EQ(host.root()->findText(QStringLiteral("L")), nullptr);
    EXPECT_EQ(stub.requests().size(), 2);

    // The next run finds the cached file without asking.
    AppIconStore nextRun(*workspace, http, configuration());
    EXPECT_EQ(centre(nextRun.icon(QStringLiteral("Linear"))), QColor(0x5E, 0x6A, 0xD2));
    EXPECT_EQ(stub.requests().size(), 2);
}

TEST_F(IconStoreFixture, RejectedRepliesLeaveNoIcon)
{
    ASSERT_TRUE(stub.isListening());
    const QByteArray image = TlsStub::response(200, "image/png", png(Qt::gray));
    const struct {
        const char* what;
        QByteArray search;
        QByteArray artwork;
        int requests;
    } cases[] = {
        {"a failed search", TlsStub::response(500, "application/json", R"({"results": []})"), image, 1},
        {"no matching title", searchReply("Something Else", stub.url("/art.png").toString()), image, 1},
        {"artwork not over TLS", searchReply("Acme", "http://127.0.0.1:9/art.png"), image, 1},
        {"artwork not found", searchReply("Acme", stub.url("/art.png").toString()),
            TlsStub::response(404, "image/png", png(Qt::gray)), 2},
        {"artwork that is no image type", searchReply("Acme", stub.url("/art.png").toString()),
            TlsStub::response(200, "text/html", png(Qt::gray)), 2},
        {"artwork that does not decode", searchReply("Acme", stub.url("/art.png").toString()),
            TlsStub::response(200, "image/png", "<html>"), 2},
        {"artwork too large", searchReply("Acme", stub.url("/art.png").toString()),
            TlsStub::response(200, "image/png", QByteArray(AppIconSearch::maximumReplySize + 1, 'x')), 2},
    };
    store->onlineLookups = [] { return true; };
    int sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stub.answer("/search", c.search);
        stub.answer("/art.png", c.artwork);
        AppIconStore fresh(*workspace, http, configuration());
        fresh.onlineLookups = [] { return true; };
        EXPECT_EQ(fresh.icon(QStringLiteral("Acme")), std::nullopt);
        sent += c.requests;
        ASSERT_TRUE(waitUntil([&] { return stub.requests().size() >= sent; }));
        runFor(200);
        EXPECT_EQ(stub.requests().size(), sent);
        EXPECT_TRUE(fresh.fetched().untracked().isEmpty());
        // Asked once per run, also when it failed.
        EXPECT_EQ(fresh.icon(QStringLiteral("Acme")), std::nullopt);
        runFor(50);
        EXPECT_EQ(stub.requests().size(), sent);
    }
    EXPECT_TRUE(QDir(cacheFolder()).entryList({"*.png"}).size() == 2); // only the fixture's own files
}

TEST(AppIconTileTest, LetterTileWhenNoIconIsKnown)
{
    const struct {
        QString name;
        QString letter;
    } cases[] = {{QStringLiteral(" \tslack "), QStringLiteral("S")}, {QStringLiteral("élan"), QStringLiteral("É")},
        {QString(), QString()}};
    for (const auto& c : cases) {
        const auto r = test::draw(AppIconTile {c.name, std::nullopt, 40}, 40, 40);
        const Element* text = r.root().findKind(QStringLiteral("Text"));
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->info.text, c.letter);
        EXPECT_DOUBLE_EQ(text->font().size, 40 * 0.48);
    }
    EXPECT_EQ(AppIconTile::color(QStringLiteral("Slack")).resolve(ColorScheme::dark), QColor(0x5B8DEF));
    EXPECT_EQ(AppIconTile::color(QStringLiteral("Zoom")).resolve(ColorScheme::dark), QColor(0x9B6BE0));
}

TEST(AppIconStoreConfigurationTest, StandardPlacesAndRegion)
{
    const testsupport::TemporaryHome home;
    const QLocale previous;
    const struct {
        QLocale locale;
        QString country;
    } cases[] = {{QLocale(QLocale::Hindi, QLocale::India), QStringLiteral("in")},
        {QLocale(QLocale::German, QLocale::Germany), QStringLiteral("de")}, {QLocale::c(), QStringLiteral("us")}};
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        const AppIconStore::Configuration configuration = AppIconStore::standardConfiguration();
        EXPECT_EQ(configuration.country, c.country) << c.locale.name().toStdString();
        EXPECT_EQ(configuration.cacheFolder, home.filePath(QStringLiteral(".local/share/Tavrin/AppIcons")));
        EXPECT_EQ(configuration.searchEndpoint.scheme(), QStringLiteral("https"));
    }
    QLocale::setDefault(previous);
}
