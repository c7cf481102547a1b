#include "ViewKit/BackingStoreWarmUp.h"

#include "ViewKit/PageFaults.h"

#include <QBackingStore>
#include <QImage>
#include <QWidget>

namespace viewkit {

void warmBackingStore(QWidget& window)
{
    QBackingStore* store = window.backingStore();
    if (!store || !window.isVisible() || window.size().isEmpty() || store->size() == window.size())
        return;
    faultInHeapTopAhead();
    store->resize(window.size());
    // What a new store held is not kept: the whole window is drawn again, as Qt has it drawn when
    // it resizes the store itself at the paint.
    window.update();
    // The painting device is only to be asked for between the two; nothing is painted.
    store->beginPaint({});
    if (const auto* image = dynamic_cast<const QImage*>(store->paintDevice()); image && !image->isNull())
        faultInAhead(image->constBits(), std::size_t(image->sizeInBytes()));
    store->endPaint();
}

} // namespace viewkit
