// Notifications as any application on the desktop may send them: the body's markup, and the
// summary, title and body read for the sender, the duplicate key and a one-time code.
#include "OstrelCore/Notifications/NotificationParsing.h"
#include "Platform/Linux/BusNotificationCapture.h"

#include <QTimeZone>

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

QString text(FuzzedDataProvider& input)
{
    return QString::fromStdString(input.ConsumeRandomLengthString());
}

std::optional<QString> maybeText(FuzzedDataProvider& input)
{
    return input.ConsumeBool() ? std::optional(text(input)) : std::nullopt;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QDateTime at(QDate(2025, 3, 4), QTime(9, 0), QTimeZone::utc());
    FuzzedDataProvider input(data, size);
    ostrel::CapturedBanner banner;
    banner.identifier = maybeText(input);
    banner.summary = text(input);
    banner.title = maybeText(input);
    banner.subtitle = maybeText(input);
    banner.body = platform::BusNotificationCapture::plainText(text(input));

    const QString app = ostrel::NotificationParsing::appName(banner);
    if (app.isEmpty())
        std::abort();
    (void)ostrel::NotificationParsing::dedupKey(banner, app, at);
    if (const std::optional<QString> code = ostrel::NotificationParsing::verificationCode(*banner.body)) {
        // A code is four to eight digits, of any script.
        const qsizetype digits = code->toUcs4().size();
        if (digits < 4 || digits > 8)
            std::abort();
    }
    return 0;
}
