#include "OstrelCore/Capture/ScreenshotDetector.h"

#include <gtest/gtest.h>

using namespace ostrel;
using namespace Qt::StringLiterals;

TEST(ScreenshotDetector, TellsScreenshotsAndRecordingsByTheirNames)
{
    const std::pair<QString, std::optional<ShelfKind>> cases[] = {
        {u"Screenshot 2024-05-01 at 10.22.31.png"_s, ShelfKind::screenshot},
        {u"Screenshot 2024-05-01 at 10.22.31.PNG"_s, ShelfKind::screenshot},
        {u"Screen Recording 2024-05-01 at 10.22.31.mov"_s, ShelfKind::recording},
        {u"Bildschirmaufnahme 2024-05-01 um 10.22.31.mp4"_s, ShelfKind::recording},
        {u"截屏2024-05-01 10.22.31.jpg"_s, ShelfKind::screenshot},
        {u"Capture d’écran 2024-05-01 à 10.22.31.heic"_s, ShelfKind::screenshot},
        {u"Capture d'écran 2024-05-01 à 10.22.31.tif"_s, ShelfKind::screenshot},
        // The same accent written as a letter and a combining mark.
        {u"Capture d'e\u0301cran 2024-05-01 à 10.22.31.png"_s, ShelfKind::screenshot},
        {u".Screenshot 2024-05-01 at 10.22.31.png"_s, std::nullopt},
        {u"screenshot 2024-05-01 at 10.22.31.png"_s, std::nullopt},
        {u"Screenshot 2024-05-01 at 10.22.31.gif"_s, std::nullopt},
        {u"Screenshot at 10.22.31.png"_s, std::nullopt},
        {u"Screenshot 2024-05-01 at 10.22.31.mov"_s, std::nullopt},
        {u"Screen Recording 2024-05-01 at 10.22.31.png"_s, std::nullopt},
        {u"Screenshot 2024-05-01"_s, std::nullopt},
    };
    for (const auto& [name, kind] : cases)
        EXPECT_EQ(ScreenshotDetector::kind(name), kind) << name.toStdString();
}

TEST(ScreenshotDetector, KnowsTheDefaultNamesOfLinuxTools)
{
    const struct {
        const char* tool;
        QString name;
        std::optional<ShelfKind> kind;
    } cases[] = {
        {"GNOME Shell", u"Screenshot from 2024-05-01 10-00-00.png"_s, ShelfKind::screenshot},
        {"GNOME Shell 46", u"Screenshot From 2024-05-01 10-00-00.png"_s, ShelfKind::screenshot},
        {"GNOME Shell", u"Screencast from 2024-05-01 10-00-00.webm"_s, ShelfKind::recording},
        {"GNOME Shell 46", u"Screencast From 2024-05-01 10-00-00.mp4"_s, ShelfKind::recording},
        {"gnome-screenshot", u"Screenshot from 2024-05-01 10-00-00.png"_s, ShelfKind::screenshot},
        {"gnome-screenshot in German", u"Bildschirmfoto vom 2024-05-01 10-00-00.png"_s, ShelfKind::screenshot},
        {"MATE", u"Screenshot at 2024-05-01 10-00-00.png"_s, ShelfKind::screenshot},
        {"Spectacle", u"Screenshot_20240501_100000.png"_s, ShelfKind::screenshot},
        {"Spectacle, name taken", u"Screenshot_20240501_100000-1.png"_s, ShelfKind::screenshot},
        {"Spectacle", u"Screencast_20240501_100000.webm"_s, ShelfKind::recording},
        {"Spectacle", u"Screencast_20240501_100000.mp4"_s, ShelfKind::recording},
        {"Xfce", u"Screenshot_2024-05-01_10-00-00.png"_s, ShelfKind::screenshot},
        {"Xfce, as JPEG", u"Screenshot_2024-05-01_10-00-00.jpg"_s, ShelfKind::screenshot},
        {"Flameshot", u"2024-05-01_10-00.png"_s, ShelfKind::screenshot},
        {"Flameshot, name taken", u"2024-05-01_10-00_1.png"_s, ShelfKind::screenshot},
        {"scrot", u"2024-05-01-100000_1920x1080_scrot.png"_s, ShelfKind::screenshot},
        {"scrot, name taken", u"2024-05-01-100000_1920x1080_scrot_000.png"_s, ShelfKind::screenshot},
        // Look-alikes that no tool writes, or the wrong kind of file for the name.
        {"a camera's photo", u"IMG_20240501_100000.jpg"_s, std::nullopt},
        {"Spectacle's name on a video", u"Screenshot_20240501_100000.webm"_s, std::nullopt},
        {"a screencast's name on a picture", u"Screencast_20240501_100000.png"_s, std::nullopt},
        {"Flameshot's name on a document", u"2024-05-01_10-00.txt"_s, std::nullopt},
        {"a dated note", u"2024-05-01_10-00 notes.png"_s, std::nullopt},
        {"a hidden partial file", u".Screenshot_20240501_100000.png"_s, std::nullopt},
        {"scrot's name on a video", u"2024-05-01-100000_1920x1080_scrot.webm"_s, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScreenshotDetector::kind(c.name), c.kind) << c.tool << ": " << c.name.toStdString();
}
