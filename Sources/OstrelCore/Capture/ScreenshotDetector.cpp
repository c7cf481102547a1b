#include "OstrelCore/Capture/ScreenshotDetector.h"

#include <QRegularExpression>

#include <algorithm>

namespace ostrel {

namespace {

// Canonically equivalent spellings count as equal: a decomposed é matches a composed one.
QStringList composed(std::initializer_list<const char*> prefixes)
{
    QStringList list;
    for (const char* prefix : prefixes)
        list.append(QString::fromUtf8(prefix).normalized(QString::NormalizationForm_C));
    return list;
}

// Names that start with one of these words and hold a date written 2024-05-01: the system's own
// names in its languages, and those of GNOME's and MATE's tools ("Screenshot from 2024-05-01
// 10-00-00.png", "Screencast from 2024-05-01 10-00-00.webm").
const QStringList screenshotPrefixes = composed({"Screenshot ", "Screen Shot ", "Bildschirmfoto ", "Capture d’écran ",
    "Capture d'écran ", "Schermafbeelding ", "Captura de pantalla ", "Istantanea schermo ", "スクリーンショット ",
    "Снимок экрана ", "截屏", "螢幕截圖", "스크린샷 ", "Skärmavbild ", "Skjermbilde ", "Skærmbillede ", "Näyttökuva ",
    "Zrzut ekranu ", "Captura de ecrã ", "Captura de Tela "});

const QStringList recordingPrefixes = composed({"Screen Recording ", "Bildschirmaufnahme ",
    "Enregistrement de l’écran ", "Grabación de pantalla ", "Screencast "});

// The names other Linux tools give by default, each whole up to its extension; a tool that finds
// the name taken adds a number.
struct ToolName {
    QRegularExpression pattern;
    ShelfKind kind;
};

const ToolName toolNames[] = {
    // KDE's Spectacle: Screenshot_20240501_100000.png, Screencast_20240501_100000.webm
    {QRegularExpression(QStringLiteral("^Screenshot_[0-9]{8}_[0-9]{6}([-_][0-9]+)?\\.[^.]+$")), ShelfKind::screenshot},
    {QRegularExpression(QStringLiteral("^Screencast_[0-9]{8}_[0-9]{6}([-_][0-9]+)?\\.[^.]+$")), ShelfKind::recording},
    // Xfce's screenshooter: Screenshot_2024-05-01_10-00-00.png
    {QRegularExpression(QStringLiteral("^Screenshot_[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}([-_][0-9]+)?"
                                       "\\.[^.]+$")),
        ShelfKind::screenshot},
    // Flameshot: 2024-05-01_10-00.png
    {QRegularExpression(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}(_[0-9]+)?\\.[^.]+$")),
        ShelfKind::screenshot},
    // scrot: 2024-05-01-100000_1920x1080_scrot.png
    {QRegularExpression(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}-[0-9]{6}_[0-9]+x[0-9]+_scrot(_[0-9]+)?\\.[^.]+$")),
        ShelfKind::screenshot},
};

bool startsWithAny(const QString& name, const QStringList& prefixes)
{
    return std::any_of(
        prefixes.cbegin(), prefixes.cend(), [&](const QString& prefix) { return name.startsWith(prefix); });
}

} // namespace

const QStringList ScreenshotDetector::imageExtensions
    = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("heic"),
        QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("pdf")};
const QStringList ScreenshotDetector::videoExtensions
    = {QStringLiteral("mov"), QStringLiteral("mp4"), QStringLiteral("webm"), QStringLiteral("mkv")};

std::optional<ShelfKind> ScreenshotDetector::kind(const QString& name)
{
    static const QRegularExpression date(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}"), QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (name.startsWith(u'.') || dot < 0)
        return std::nullopt;
    const QString extension = name.mid(dot + 1).toLower();
    const auto fits = [&](ShelfKind kind) {
        return (kind == ShelfKind::screenshot ? imageExtensions : videoExtensions).contains(extension);
    };
    const QString composedName = name.normalized(QString::NormalizationForm_C);
    if (date.match(name).hasMatch()) {
        if (fits(ShelfKind::screenshot) && startsWithAny(composedName, screenshotPrefixes))
            return ShelfKind::screenshot;
        if (fits(ShelfKind::recording) && startsWithAny(composedName, recordingPrefixes))
            return ShelfKind::recording;
    }
    for (const ToolName& tool : toolNames) {
        if (fits(tool.kind) && tool.pattern.match(composedName).hasMatch())
            return tool.kind;
    }
    return std::nullopt;
}

} // namespace ostrel
