#include "Ostrel/Features/Clipboard/ClipboardRow.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Clipboard/ClipboardActions.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "Ostrel/Infrastructure/FileSystem/ThumbnailCache.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "OstrelCore/Support/RelativeDateText.h"
#include "OstrelCore/Support/Trim.h"
#include "ViewKit/Image.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"

#include <QFileInfo>
#include <QLocale>
#include <QTimer>

namespace ostrel {

using namespace viewkit;

namespace {

constexpr double previewSide = 28;

} // namespace

QString ClipboardRow::title(const ClipboardItem& item)
{
    switch (item.kind) {
    case ClipboardKind::text:
    case ClipboardKind::link: return Trim::spacesAndTabs(QString(item.text.value_or(QString())).replace(u'\n', u' '));
    case ClipboardKind::image: return QStringLiteral("Image · ") + ByteCountText::file(item.byteSize, QLocale());
    case ClipboardKind::file: {
        const QList<QUrl> urls = item.fileURLs();
        if (urls.size() == 1)
            return QFileInfo(urls.first().toLocalFile()).fileName();
        return QString::number(urls.size()) + QStringLiteral(" files");
    }
    }
    return {};
}

QString ClipboardRow::detail(const ClipboardItem& item, const QDateTime& now)
{
    const QString age = RelativeDateText::named(item.createdAt, now, QLocale());
    return item.sourceApp ? *item.sourceApp + QStringLiteral(" · ") + age : age;
}

QString ClipboardRow::symbol(ClipboardKind kind)
{
    switch (kind) {
    case ClipboardKind::text: return QStringLiteral("text.alignleft");
    case ClipboardKind::link: return QStringLiteral("link");
    case ClipboardKind::image: return QStringLiteral("photo");
    case ClipboardKind::file: return QStringLiteral("doc");
    }
    return QStringLiteral("doc");
}

View ClipboardRow::preview() const
{
    if (item.kind == ClipboardKind::image && item.filePath) {
        const std::optional<platform::Thumbnail> picture = model.thumbnails().picture(
            *item.filePath, QSizeF(previewSide, previewSide), Qt::KeepAspectRatioByExpanding);
        if (picture && !picture->isTypeIcon && !picture->image.isNull()) {
            return Image(picture->image)
                .resizable()
                .scaledToFill()
                .frame(previewSide, previewSide)
                .clipShape(RoundedRectangle(8, Continuous));
        }
    }
    return Image::system(symbol(item.kind))
        .font(Font::system(11, Font::Weight::medium))
        .foregroundColor(Palette::notchInk.opacity(0.8))
        .frame(previewSide, previewSide)
        .background(RoundedRectangle(8, Continuous).fill(Color::white().opacity(0.55)));
}

View ClipboardRow::body() const
{
    const auto hovering = state(false);
    const auto copied = state(false);
    AppModel& app = model;
    const ClipboardItem entry = item;

    View trailing = EmptyView();
    if (copied.get()) {
        trailing = Text(QStringLiteral("Copied")).font(Typography::caption()).foregroundColor(Tint::clipboard);
    } else if (hovering.get()) {
        trailing = HStack(4,
            {
                NotchIconButton {entry.pinned ? QStringLiteral("pin.fill") : QStringLiteral("pin"),
                    entry.pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"),
                    [&app, entry] { ClipboardActions::setPinned(app, entry.id, !entry.pinned); }},
                NotchIconButton {QStringLiteral("xmark"), QStringLiteral("Remove"),
                    [&app, entry] { ClipboardActions::remove(app, entry.id); }},
            });
    } else if (entry.pinned) {
        trailing = Image::system(QStringLiteral("pin.fill")).font(Font::system(9)).foregroundColor(Tint::clipboard);
    }

    const double fillOpacity = selected ? 0.62 : hovering.get() ? 0.5 : 0.32;
    return HStack(10,
        {
            preview(),
            VStack(1, HorizontalAlignment::leading,
                {
                    Text(title(entry))
                        .font(Font::system(12.5, Font::Weight::medium))
                        .foregroundColor(Palette::notchInk)
                        .lineLimit(1),
                    Text(detail(entry, now))
                        .font(Font::system(10.5))
                        .foregroundColor(Palette::notchSecondary)
                        .lineLimit(1),
                }),
            Spacer(8),
            trailing,
        })
        .padding(Edge::horizontal, 8)
        .padding(Edge::vertical, 6)
        .background(RoundedRectangle(12, Continuous).fill(Color::white().opacity(fillOpacity)))
        // The keyboard's row is plain to see among the others on the card's tint.
        .overlay(RoundedRectangle(12, Continuous)
                     .strokeBorder(Palette::notchInk.opacity(selected ? 0.6 : 0), 1.5)
                     .allowsHitTesting(false))
        .contentShape(RoundedRectangle(12, Continuous))
        .onHover([hovering](bool inside) { hovering.set(inside); })
        .onTapGesture(2, choose)
        .onTapGesture([&app, entry, copied] {
            if (!ClipboardActions::copyAgain(app, entry))
                return;
            copied.set(true);
            QTimer::singleShot(1200, [copied] { copied.set(false); });
        })
        .accessibilityRole(AccessibilityRole::button)
        .accessibilityLabel(title(entry) + QStringLiteral(", ") + detail(entry, now))
        .accessibilityHint(accessibilityHint);
}

} // namespace ostrel
