#include "Ostrel/Features/Clipboard/ClipboardTab.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/TintCard.h"
#include "Ostrel/DesignSystem/Palette.h"
#include "Ostrel/DesignSystem/Tint.h"
#include "Ostrel/DesignSystem/Typography.h"
#include "Ostrel/Features/Clipboard/ClipboardActions.h"
#include "Ostrel/Features/Clipboard/ClipboardRow.h"
#include "Ostrel/Features/Notch/NotchIconButton.h"
#include "OstrelCore/Support/Clock.h"
#include "ViewKit/Element.h"
#include "ViewKit/Image.h"
#include "ViewKit/LazyStack.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextField.h"

namespace ostrel {

using namespace viewkit;

namespace {

// Scrolls the list just enough to show row `id`, as a list follows its keyboard highlight.
void scrollIntoView(const Element& list, const QString& id)
{
    const Element* scroll = list.findKind(QStringLiteral("ScrollView"));
    const Element* stack = list.findKind(QStringLiteral("LazyVStack"));
    if (!scroll || !stack)
        return;
    const std::optional<QRectF> row = lazyRowFrame(*stack, id);
    if (!row)
        return;
    if (row->top() < scroll->frame().top())
        scrollTo(list, id, UnitPoint::top);
    else if (row->bottom() > scroll->frame().bottom())
        scrollTo(list, id, UnitPoint::bottom);
}

View centredInTab(View content)
{
    return content.frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity});
}

} // namespace

QString ClipboardTab::subtitle(const AppSettings& settings)
{
    if (!settings.clipboardHistoryEnabled)
        return QStringLiteral("History is paused");
    if (settings.clipboardShortcut == ClipboardShortcut::off)
        return QStringLiteral("Click anything to copy it again");
    return openerLabel(settings.clipboardShortcut) + QStringLiteral(" anywhere · ↩ to ")
        + (settings.autoPaste ? QStringLiteral("paste") : QStringLiteral("copy"));
}

void ClipboardTab::pick(AppModel& model, const ClipboardItem& item, const std::function<void()>& finishPick)
{
    // An entry that cannot go back on the clipboard must not be pasted either.
    if (ClipboardActions::copyAgain(model, item))
        finishPick();
}

View ClipboardTab::body() const
{
    AppModel& app = model;
    const auto query = state(QString());
    const auto selection = state(0);
    const auto searchFocused = state(false);
    const AppSettings settings = app.settings.get();
    const QList<ClipboardItem> history = app.clipboardItems.get();
    const QList<ClipboardItem> shown = app.clipboardItemsMatching(query.get());
    const int count = int(shown.size());
    const std::function<void()> finish = finishPick;
    const std::function<void()> closePanel = close;

    const auto choose = [&app, finish, query](const ClipboardItem& item) {
        query.set(QString());
        pick(app, item, finish);
    };

    // Return picks the highlighted entry, whether the field or the tab has the keyboard.
    const std::function<void()> pickSelected = [shown, selection, choose] {
        const int index = selection.get();
        if (index >= 0 && index < shown.size())
            choose(shown.at(index));
    };

    ViewList header {
        VStack(0, HorizontalAlignment::leading,
            {
                Text(QStringLiteral("Clipboard"))
                    .font(Typography::callout().withWeight(Font::Weight::semibold))
                    .foregroundColor(Palette::notchInk),
                Text(subtitle(settings)).font(Font::system(11)).foregroundColor(Palette::notchSecondary).lineLimit(1),
            })
            .layoutPriority(1),
        Spacer(8),
        HStack(8,
            {
                Image::system(QStringLiteral("magnifyingglass"))
                    .font(Font::system(11, Font::Weight::medium))
                    .foregroundColor(Palette::notchSecondary),
                TextField(QStringLiteral("Search"), query.binding(), pickSelected)
                    .textFieldStyle(TextFieldStyle::plain)
                    .font(Typography::caption())
                    .foregroundColor(Palette::notchInk)
                    .focused(searchFocused.binding())
                    .onKeyPress(Qt::Key_Return,
                        [pickSelected] {
                            pickSelected();
                            return KeyPressResult::handled;
                        })
                    .onKeyPress(Qt::Key_Down,
                        [selection, count] {
                            selection.set(std::min(selection.get() + 1, std::max(count - 1, 0)));
                            return KeyPressResult::handled;
                        })
                    .onKeyPress(Qt::Key_Up,
                        [selection] {
                            selection.set(std::max(selection.get() - 1, 0));
                            return KeyPressResult::handled;
                        })
                    .onKeyPress(Qt::Key_Escape,
                        [query, closePanel] {
                            if (query.get().isEmpty())
                                closePanel();
                            else
                                query.set(QString());
                            return KeyPressResult::handled;
                        }),
                query.get().isEmpty() ? EmptyView()
                                      : Text(QString::number(count))
                                            .font(Typography::caption().monospacedDigit())
                                            .foregroundColor(Palette::notchSecondary),
            })
            .padding(Edge::horizontal, 10)
            .frame(190, 28)
            .background(RoundedRectangle(8, Continuous).fill(Color::white().opacity(searchFocused.get() ? 0.6 : 0.4)))
            .onTapGesture([searchFocused] { searchFocused.set(true); }),
        settings.clipboardHistoryEnabled
            ? View(NotchIconButton {QStringLiteral("pause.fill"), QStringLiteral("Pause history"),
                [&app] { app.updateSettings([](AppSettings& s) { s.clipboardHistoryEnabled = false; }); }})
            : View(NotchIconButton {QStringLiteral("play.fill"), QStringLiteral("Resume history"),
                [&app] { app.updateSettings([](AppSettings& s) { s.clipboardHistoryEnabled = true; }); }}),
        history.isEmpty() ? EmptyView()
                          : View(NotchIconButton {QStringLiteral("trash"), QStringLiteral("Clear history"),
                              [&app] { ClipboardActions::clear(app); }}),
    };

    View content = EmptyView();
    if (history.isEmpty()) {
        content = centredInTab(VStack(6,
            {
                Image::system(QStringLiteral("doc.on.clipboard"))
                    .font(Font::system(22, Font::Weight::light))
                    .foregroundColor(Tint::clipboard),
                Text(QStringLiteral("Copy something with Ctrl+C"))
                    .font(Typography::callout())
                    .foregroundColor(Palette::notchInk),
            }));
    } else if (shown.isEmpty()) {
        content = centredInTab(Text(QStringLiteral("Nothing matches “") + query.get() + QStringLiteral("”"))
                                   .font(Typography::callout())
                                   .foregroundColor(Palette::notchSecondary));
    } else {
        const int selected = selection.get();
        const QDateTime now = app.clock().now();
        std::vector<std::pair<int, ClipboardItem>> rows;
        for (int i = 0; i < shown.size(); ++i)
            rows.emplace_back(i, shown.at(i));
        content = GeometryReader([&app, rows, selected, choose, now](const GeometryProxy& proxy) {
            const Element* list = proxy.element;
            return ScrollView(LazyVStack(4, HorizontalAlignment::center,
                                  lazyRows(
                                      rows, [](const auto& row) { return row.second.id; },
                                      [&app, selected, choose, now](const auto& row) {
                                          const ClipboardItem item = row.second;
                                          return View(ClipboardRow {
                                              item, app, row.first == selected, [choose, item] { choose(item); }, now});
                                      })))
                .onChange<int>(selected, [list, rows](const int&, const int& now) {
                    if (list && now >= 0 && now < int(rows.size()))
                        scrollIntoView(*list, rows[now].second.id);
                });
        });
    }

    const bool needsPermission = app.clipboardShortcutNeedsPermission();
    return TintCard {Tint::clipboard, 12,
        VStack(9, HorizontalAlignment::leading,
            {
                HStack(8, VerticalAlignment::center, std::move(header)),
                needsPermission ? HStack(8,
                    {
                        Image::system(QStringLiteral("keyboard"))
                            .font(Font::system(11))
                            .foregroundColor(Tint::clipboard),
                        Text(QStringLiteral("A double Ctrl+V can't open this here: the X server doesn't let Tavrin "
                                            "hear keys (it lacks XInput 2.1). Choose another shortcut in "
                                            "Settings \u203A Capture."))
                            .font(Typography::caption())
                            .foregroundColor(Palette::notchInk),
                        Spacer(),
                    })
                                : EmptyView(),
                content,
            })}
        .body()
        .onChange<QString>(query.get(), [selection](const QString&, const QString&) { selection.set(0); })
        // The clipboard shortcut raises the counter to put the keyboard into the search field.
        .onChange<qint64>(
            app.clipboardSearchFocus.get(), [searchFocused](const qint64&, const qint64&) { searchFocused.set(true); })
        // Opened after the picker has been used, by the header or a click, the tab puts the
        // keyboard into its search field too.
        .onAppear([&app, searchFocused, takeKeyboard = takeKeyboard] {
            if (app.clipboardSearchFocus.untracked() > 0) {
                takeKeyboard();
                searchFocused.set(true);
            }
        });
}

} // namespace ostrel
