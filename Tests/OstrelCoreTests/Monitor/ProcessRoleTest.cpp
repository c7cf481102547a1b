#include "OstrelCore/Monitor/ProcessBreakdown.h"
#include "OstrelCore/Monitor/ProcessRole.h"

#include <gtest/gtest.h>

using namespace ostrel;

TEST(ProcessRole, ClassifiesChromiumStyleArguments)
{
    const struct {
        QStringList arguments;
        ProcessRole role;
    } cases[] = {
        {{"chrome"}, ProcessRole::main},
        {{}, ProcessRole::main},
        {{"chrome", "--type"}, ProcessRole::main},
        {{"chrome", "-type=renderer"}, ProcessRole::main},
        {{"chrome", "--type=renderer"}, ProcessRole::tabs},
        {{"chrome", "--extension-process", "--type=renderer"}, ProcessRole::extensions},
        {{"chrome", "--type=renderer", "--flag=x--extension-process"}, ProcessRole::extensions},
        {{"chrome", "--type=Renderer"}, ProcessRole::otherServices},
        {{"chrome", "--type=gpu-process", "--extension-process"}, ProcessRole::gpu},
        {{"chrome", "--type=utility", "--utility-sub-type=network.mojom.NetworkService"}, ProcessRole::network},
        {{"chrome", "--type=utility", "--utility-sub-type=Network.MOJOM"}, ProcessRole::network},
        {{"chrome", "--type=utility", "--utility-sub-type=network.audio"}, ProcessRole::network},
        {{"chrome", "--type=utility", "--utility-sub-type=audio.mojom.AudioService"}, ProcessRole::media},
        {{"chrome", "--type=utility", "--utility-sub-type=video_capture.mojom.VideoCaptureService"},
            ProcessRole::media},
        {{"chrome", "--type=utility", "--utility-sub-type=media.mojom.CdmServiceBroker"}, ProcessRole::media},
        {{"chrome", "--type=utility", "--utility-sub-type=storage.mojom.StorageService"}, ProcessRole::storage},
        {{"chrome", "--type=utility", "--utility-sub-type=data_decoder.mojom.DataDecoderService"},
            ProcessRole::otherServices},
        {{"chrome", "--type=utility"}, ProcessRole::otherServices},
        {{"chrome", "--type=zygote"}, ProcessRole::otherServices},
        {{"chrome", "--type=crashpad-handler"}, ProcessRole::otherServices},
        {{"chrome", "--type=gpu-process", "--type=renderer"}, ProcessRole::gpu},
        {{"chrome", "--type="}, ProcessRole::otherServices},
    };
    for (const auto& c : cases)
        EXPECT_EQ(classify(c.arguments), c.role) << c.arguments.join(QLatin1Char(' ')).toStdString();
}

TEST(ProcessRole, RawTextsLabelsAndSymbols)
{
    const struct {
        ProcessRole role;
        const char* raw;
        const char* label;
        const char* symbol;
    } cases[] = {
        {ProcessRole::tabs, "tabs", "Tabs & web pages", "rectangle.stack"},
        {ProcessRole::extensions, "extensions", "Extensions", "puzzlepiece.extension"},
        {ProcessRole::gpu, "gpu", "Graphics (GPU)", "cpu"},
        {ProcessRole::network, "network", "Network", "network"},
        {ProcessRole::media, "media", "Audio & video", "play.rectangle"},
        {ProcessRole::storage, "storage", "Storage", "externaldrive"},
        {ProcessRole::otherServices, "otherServices", "Other services", "gearshape.2"},
        {ProcessRole::main, "main", "The app itself", "app"},
    };
    ASSERT_EQ(std::size(cases), allCases<ProcessRole>.size());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allCases<ProcessRole>[i], c.role);
        EXPECT_EQ(toString(c.role), QString::fromUtf8(c.raw));
        EXPECT_EQ(fromString<ProcessRole>(QString::fromUtf8(c.raw)), c.role);
        EXPECT_EQ(label(c.role), QString::fromUtf8(c.label));
        EXPECT_EQ(label(c.role, true), QString::fromUtf8(c.label));
        // Only the renderers of an application other than a browser are named otherwise.
        EXPECT_EQ(label(c.role, false),
            c.role == ProcessRole::tabs ? QStringLiteral("Windows & views") : QString::fromUtf8(c.label));
        EXPECT_EQ(symbol(c.role), QString::fromUtf8(c.symbol));
    }
    EXPECT_EQ(fromString<ProcessRole>(QStringLiteral("Tabs")), std::nullopt);
    EXPECT_EQ(fromString<ProcessRole>(QStringLiteral("other")), std::nullopt);
}

TEST(ProcessRole, BrowserFamiliesAreKnownByTheirIdentifiers)
{
    const struct {
        const char* identifier;
        bool browser;
    } identifiers[] = {{"com.microsoft.EdgeMac", true}, {"company.TheBrowser.Browser", true},
        {"org.mozilla.firefox", false}, {"com.brave.Browser", true}, {"org.gnome.Epiphany", false}};
    for (const auto& i : identifiers)
        EXPECT_EQ(isBrowserIdentifier(QString::fromLatin1(i.identifier)), i.browser) << i.identifier;
}

TEST(ProcessBreakdown, SummarizesByRoleLargestFirst)
{
    const std::vector<ProcessSample> samples {{1, 100, ProcessRole::tabs}, {2, 700, ProcessRole::gpu},
        {3, 300, ProcessRole::tabs}, {4, 200, ProcessRole::tabs}};
    EXPECT_EQ(ProcessBreakdown::summarize(samples),
        (std::vector<RoleUsage> {{ProcessRole::gpu, 700, 1, 700}, {ProcessRole::tabs, 600, 3, 300}}));
    EXPECT_EQ(ProcessBreakdown::summarize(samples).back().id(), QStringLiteral("tabs"));
    EXPECT_TRUE(ProcessBreakdown::summarize({}).empty());
}

TEST(ProcessBreakdown, SamplesOnlyTheApplicationsReadableProcesses)
{
    const AppIdentity browser {QStringLiteral("/usr/share/applications/chromium.desktop"), QStringLiteral("Chromium")};
    ApplicationIndex index;
    index.byDesktopId.insert(QStringLiteral("chromium"), browser);
    index.windowOwners.insert(900, AppIdentity {QStringLiteral("/usr/bin/xterm"), QStringLiteral("xterm")});

    const std::vector<ProcessInfo> processes {
        {10, 1, QStringLiteral("chromium"), 1000},
        {11, 10, QStringLiteral("chromium"), 2000},
        {12, 10, QStringLiteral("chromium"), std::nullopt},
        {13, 10, QStringLiteral("chromium"), 3000},
        {900, 1, QString(), 50},
        {901, 900, QString(), 60},
    };
    const QHash<qint32, QStringList> commandLines {
        {10, {"chromium"}},
        {11, {"chromium", "--type=renderer"}},
        {13, {"chromium", "--type=gpu-process"}},
    };
    QList<qint32> read;
    const auto argumentsOf = [&](qint32 pid) {
        read.append(pid);
        return commandLines.value(pid);
    };

    EXPECT_EQ(ProcessBreakdown::sample(processes, index, browser.bundlePath, argumentsOf),
        (std::vector<ProcessSample> {
            {10, 1000, ProcessRole::main}, {11, 2000, ProcessRole::tabs}, {13, 3000, ProcessRole::gpu}}));
    EXPECT_EQ(read, (QList<qint32> {10, 11, 13})) << "arguments are read only for the application's processes";
    EXPECT_TRUE(ProcessBreakdown::sample(processes, index, QStringLiteral("/nowhere.desktop"), argumentsOf).empty());
}
