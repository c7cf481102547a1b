#include "Ostrel/Features/System/StorageView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Components/Spinner.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Notch/NotchPill.h"
#include "Ostrel/Features/System/FolderRow.h"
#include "OstrelCore/Monitor/MeterFraction.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QLocale>

namespace ostrel {

using namespace viewkit;

namespace {

View pill(const QString& title, const QString& symbol)
{
    return HStack(4, {Image::system(symbol), Text(title)});
}

const QString scanText = QStringLiteral("Tavrin measures Documents, Downloads and Desktop with your other folders.");

} // namespace

QString StorageView::usedHelp(double fraction)
{
    return QString::number(qint64(fraction * 100)) + QStringLiteral("% of your disk is used");
}

View StorageView::body() const
{
    const auto path = state(std::vector<FolderUsage>());
    AppModel& owner = model;
    const std::optional<StorageReport> report = model.storage.get();
    const bool scanning = model.storageScanning.get();
    const QLocale locale;

    if (!report) {
        View control = scanning
            ? View(Spinner {Tint::storage, 16})
            : Button(pill(QStringLiteral("Scan storage"), QStringLiteral("magnifyingglass")), [&owner] {
                  owner.scanStorage(false);
              }).buttonStyle(NotchPill {true});
        return TintCard {Tint::storage, 14,
            VStack(10, HorizontalAlignment::leading,
                {
                    CardHeader {QStringLiteral("internaldrive"), QStringLiteral("Storage"),
                        scanning ? QStringLiteral("Measuring folders…")
                                 : QStringLiteral("See which folders take up space"),
                        Tint::storage, std::nullopt},
                    Spacer(),
                    HStack(8, {Spacer(), control, Spacer()}),
                    Text(scanText)
                        .font(Typography::caption())
                        .foregroundColor(Palette::notchSecondary)
                        .frame(FrameLimits {.maxWidth = infinity, .alignment = Alignment::center}),
                    Spacer(),
                })};
    }

    const qint64 used = report->volumeUsed();
    const double fraction = meterFraction(double(used), double(report->volumeTotal));
    View trailingControl = scanning
        ? HStack(6,
            {
                Spinner {Tint::storage, 11},
                Text(QStringLiteral("Scanning…"))
                    .font(Typography::caption().withWeight(Font::Weight::medium))
                    .foregroundColor(Palette::notchSecondary),
            })
        : Button(pill(QStringLiteral("Rescan"), QStringLiteral("arrow.clockwise")), [&owner, path] {
              path.set({});
              owner.scanStorage(false);
          }).buttonStyle(NotchPill {false});

    const std::vector<FolderUsage> opened = path.get();
    ViewList crumbs {Button(Text(QStringLiteral("Home"))
                                .font(Typography::caption().withWeight(Font::Weight::medium))
                                .foregroundColor(opened.empty() ? Palette::notchInk : Tint::storage),
        [path] {
            path.set({});
        }).buttonStyle([](const ButtonStyleConfiguration& c) { return c.label; })};
    for (const FolderUsage& entry : opened) {
        crumbs.push_back(Image::system(QStringLiteral("chevron.right"))
                             .font(Font::system(8))
                             .foregroundColor(Palette::notchSecondary));
        crumbs.push_back(Text(entry.name)
                             .font(Typography::caption().withWeight(Font::Weight::medium))
                             .foregroundColor(Palette::notchInk));
    }
    crumbs.push_back(Spacer());
    if (!opened.empty()) {
        platform::Workspace& workspace = model.platform().workspace();
        const QString last = opened.back().path;
        crumbs.push_back(Button(pill(QStringLiteral("Show in Folder"), QStringLiteral("folder")), [&workspace, last] {
            workspace.revealInFileManager(last);
        }).buttonStyle(NotchPill {false}));
    }

    const std::vector<FolderUsage>& entries = opened.empty() ? report->folders : opened.back().children;
    const double scale = entries.empty() ? 1.0 : double(entries.front().bytes);
    ViewList rows;
    for (const FolderUsage& entry : entries) {
        std::function<void()> open;
        if (opened.empty() && !entry.children.empty()) {
            open = [path, entry] {
                std::vector<FolderUsage> next = path.get();
                next.push_back(entry);
                path.set(next);
            };
        }
        rows.push_back(
            View(FolderRow {entry, meterFraction(double(entry.bytes), scale), std::move(open), owner}).id(entry.id()));
    }

    return TintCard {Tint::storage, 14,
        VStack(10, HorizontalAlignment::leading,
            {
                CardHeader {QStringLiteral("internaldrive"), QStringLiteral("Storage"),
                    ByteCountText::file(used, locale) + QStringLiteral(" used · ")
                        + ByteCountText::file(report->volumeAvailable, locale) + QStringLiteral(" free"),
                    Tint::storage,
                    HStack(12,
                        {View(DotMeter {fraction, Tint::storage, 24, 7, 2.5}).help(usedHelp(fraction)),
                            trailingControl})},
                HStack(4, std::move(crumbs)),
                ScrollView(VStack(4, std::move(rows))),
                !report->skipped.isEmpty() && opened.empty()
                    ? Text(QStringLiteral("Other apps' private data isn't counted, so nothing of theirs is read."))
                          .font(Font::system(9))
                          .foregroundColor(Palette::notchSecondary)
                    : EmptyView(),
            })};
}

} // namespace ostrel
