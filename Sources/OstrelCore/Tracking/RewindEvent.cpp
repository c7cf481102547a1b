#include "OstrelCore/Tracking/RewindEvent.h"

namespace ostrel {

namespace {

RewindEvent::Kind kindOf(ShelfKind kind)
{
    switch (kind) {
    case ShelfKind::screenshot:
    case ShelfKind::recording: return RewindEvent::Kind::screenshot;
    case ShelfKind::voice: return RewindEvent::Kind::voiceNote;
    case ShelfKind::file: break;
    }
    return RewindEvent::Kind::file;
}

} // namespace

RewindEvent RewindEvent::fromShelf(const ShelfItem& item)
{
    return {QStringLiteral("shelf-") + item.id, item.createdAt, kindOf(item.kind), item};
}

RewindEvent RewindEvent::fromCopy(const ClipboardItem& item)
{
    return {QStringLiteral("copy-") + item.id, item.createdAt, Kind::copy, item};
}

size_t qHash(const RewindEvent& e, size_t seed)
{
    seed = qHashMulti(seed, e.id, e.time, int(e.kind), e.item.index());
    return std::visit([seed](const auto& item) { return qHash(item, seed); }, e.item);
}

} // namespace ostrel
