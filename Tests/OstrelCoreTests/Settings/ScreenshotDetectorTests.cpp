#include "OstrelCore/Services/ScreenshotDetector.h"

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
