#include "Ostrel/Features/Clipboard/ClipboardActions.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/StorageLog.h"
#include "Platform/PlatformServices.h"

namespace ostrel {

namespace {

// After a change the list is what the store holds; `fallback` when it cannot be read.
void reload(AppModel& model, const QList<ClipboardItem>& fallback)
{
    model.clipboardItems
        = readLoggingFailure("Reading the clipboard history", fallback, [&] { return model.clipboard().items(); });
}

} // namespace

bool ClipboardActions::copyAgain(AppModel& model, const ClipboardItem& item)
{
    if (!ClipboardWriter::write(model.platform().pasteboard(), item)) {
        // Only a kept picture can fail: its file was removed or damaged since the copy.
        model.peek
            = Peek {Peek::Message {QStringLiteral("Couldn't copy that image: its file is missing or unreadable."),
                Peek::Message::warningSymbol}};
        return false;
    }
    runLoggingFailure("Moving a clipboard entry up", [&] { model.clipboard().touch(item.id, model.clock().now()); });
    reload(model, model.clipboardItems.untracked());
    return true;
}

void ClipboardActions::setPinned(AppModel& model, const QString& id, bool pinned)
{
    runLoggingFailure("Pinning a clipboard entry", [&] { model.clipboard().setPinned(id, pinned); });
    reload(model, {});
}

void ClipboardActions::remove(AppModel& model, const QString& id)
{
    runLoggingFailure("Removing a clipboard entry", [&] { model.clipboard().remove(id); });
    reload(model, {});
}

void ClipboardActions::clear(AppModel& model)
{
    runLoggingFailure("Clearing the clipboard history", [&] { model.clipboard().clear(false); });
    reload(model, {});
    model.tidiedUp();
}

} // namespace ostrel
