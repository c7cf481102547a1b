#include "Ostrel/Features/Clipboard/ClipboardActions.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/Infrastructure/Clipboard/ClipboardWriter.h"
#include "OstrelCore/Support/Clock.h"
#include "Platform/PlatformServices.h"

namespace ostrel {

bool ClipboardActions::copyAgain(AppModel& model, const ClipboardItem& item)
{
    if (!ClipboardWriter::write(model.platform().pasteboard(), item)) {
        // Only a kept picture can fail: its file was removed or damaged since the copy.
        model.peek
            = Peek {Peek::Message {QStringLiteral("Couldn't copy that image: its file is missing or unreadable."),
                Peek::Message::warningSymbol}};
        return false;
    }
    model.changeClipboard(
        "Moving a clipboard entry up",
        [id = item.id, now = model.clock().now()](ClipboardStore& store) { store.touch(id, now); }, true);
    return true;
}

void ClipboardActions::setPinned(AppModel& model, const QString& id, bool pinned)
{
    model.changeClipboard(
        "Pinning a clipboard entry", [id, pinned](ClipboardStore& store) { store.setPinned(id, pinned); });
}

void ClipboardActions::remove(AppModel& model, const QString& id)
{
    model.changeClipboard("Removing a clipboard entry", [id](ClipboardStore& store) { store.remove(id); });
}

void ClipboardActions::clear(AppModel& model)
{
    model.changeClipboard("Clearing the clipboard history", [](ClipboardStore& store) { store.clear(false); });
    model.tidiedUp();
}

} // namespace ostrel
