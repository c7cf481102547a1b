#include "Ostrel/Features/System/MemoryView.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/CardHeader.h"
#include "Ostrel/DesignSystem/Components/DotMeter.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/Features/System/MemoryBreakdown.h"
#include "Ostrel/Features/System/MemoryRow.h"
#include "OstrelCore/Monitor/MeterFraction.h"
#include "OstrelCore/Support/ByteCountText.h"
#include "ViewKit/ScrollView.h"

#include <QLocale>

#include <algorithm>

namespace ostrel {

using namespace viewkit;

QString MemoryView::subtitle(quint64 usedBytes, quint64 totalBytes)
{
    if (usedBytes == 0)
        return QStringLiteral("Measuring…");
    const QLocale locale;
    return ByteCountText::memory(qint64(usedBytes), locale) + QStringLiteral(" of ")
        + ByteCountText::memory(qint64(totalBytes), locale) + QStringLiteral(" in use");
}

View MemoryView::body() const
{
    const SystemMemory system = model.systemMemory.get();
    const std::vector<AppMemory> all = model.memory.get();
    const std::vector<AppMemory> rows(all.begin(), all.begin() + std::min<std::size_t>(all.size(), shownRows));
    const std::optional<QString> expanded = model.expandedMemoryApp().get();
    const double top = rows.empty() ? 1.0 : double(rows.front().bytes);

    ViewList list;
    for (const AppMemory& app : rows) {
        ViewList entry {MemoryRow {app, meterFraction(double(app.bytes), top), model}};
        if (app.bundlePath && app.bundlePath == expanded)
            entry.push_back(MemoryBreakdown {app, model});
        list.push_back(VStack(4, HorizontalAlignment::leading, std::move(entry)).id(app.id()));
    }

    return TintCard {Tint::memory, 14,
        VStack(10, HorizontalAlignment::leading,
            {
                CardHeader {QStringLiteral("memorychip"), QStringLiteral("Memory"),
                    subtitle(system.usedBytes, system.totalBytes), Tint::memory,
                    View(DotMeter {
                        meterFraction(double(system.usedBytes), double(system.totalBytes)), Tint::memory, 30, 7, 2.5})},
                ScrollView(VStack(4, HorizontalAlignment::leading, std::move(list))),
            })};
}

} // namespace ostrel
