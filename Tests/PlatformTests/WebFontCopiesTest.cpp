#include "Platform/Linux/WebFontCopies.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <string>
#include <vector>

namespace {

// The files fontconfig lists for a family.
std::vector<std::string> filesOf(const char* family)
{
    FcPattern* pattern = FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, family, nullptr);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::vector<std::string> files;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch)
            files.emplace_back(reinterpret_cast<const char*>(file));
    }
    if (fonts)
        FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

} // namespace

// The icon font's package installs .woff and .woff2 copies beside its .ttf under one family name.
TEST(WebFontCopies, AreRejectedAndTheDesktopFileStays)
{
    using testing::EndsWith;
    ASSERT_THAT(filesOf("Material Icons"), testing::Contains(EndsWith(".woff2"))) << "the web copies are installed";
    platform::rejectWebFontCopies();
    EXPECT_THAT(filesOf("Material Icons"), testing::ElementsAre(EndsWith("/MaterialIcons-Regular.ttf")));
    EXPECT_THAT(filesOf("DejaVu Sans"), testing::Not(testing::IsEmpty()));
}
