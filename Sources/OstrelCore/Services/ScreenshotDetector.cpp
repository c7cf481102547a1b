#include "OstrelCore/Services/ScreenshotDetector.h"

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

const QStringList screenshotPrefixes = composed({"Screenshot ", "Screen Shot ", "Bildschirmfoto ", "Capture d’écran ",
    "Capture d'écran ", "Schermafbeelding ", "Captura de pantalla ", "Istantanea schermo ", "スクリーンショット ",
    "Снимок экрана ", "截屏", "螢幕截圖", "스크린샷 ", "Skärmavbild ", "Skjermbilde ", "Skærmbillede ", "Näyttökuva ",
    "Zrzut ekranu ", "Captura de ecrã ", "Captura de Tela "});

const QStringList recordingPrefixes
    = composed({"Screen Recording ", "Bildschirmaufnahme ", "Enregistrement de l’écran ", "Grabación de pantalla "});

bool startsWithAny(const QString& name, const QStringList& prefixes)
{
    return std::any_of(
        prefixes.cbegin(), prefixes.cend(), [&](const QString& prefix) { return name.startsWith(prefix); });
}

} // namespace

const QStringList ScreenshotDetector::imageExtensions
    = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("heic"),
        QStringLiteral("tiff"), QStringLiteral("tif"), QStringLiteral("pdf")};
const QStringList ScreenshotDetector::videoExtensions = {QStringLiteral("mov"), QStringLiteral("mp4")};

std::optional<ShelfKind> ScreenshotDetector::kind(const QString& name)
{
    static const QRegularExpression date(
        QStringLiteral("\\d{4}-\\d{2}-\\d{2}"), QRegularExpression::UseUnicodePropertiesOption);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (name.startsWith(u'.') || dot < 0 || !date.match(name).hasMatch())
        return std::nullopt;
    const QString extension = name.mid(dot + 1).toLower();
    const QString composedName = name.normalized(QString::NormalizationForm_C);
    if (imageExtensions.contains(extension) && startsWithAny(composedName, screenshotPrefixes))
        return ShelfKind::screenshot;
    if (videoExtensions.contains(extension) && startsWithAny(composedName, recordingPrefixes))
        return ShelfKind::recording;
    return std::nullopt;
}

} // namespace ostrel
