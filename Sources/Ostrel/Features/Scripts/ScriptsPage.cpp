#include "Ostrel/Features/Scripts/ScriptsPage.h"

#include "Ostrel/App/AppModel.h"
#include "Ostrel/DesignSystem/Components/GlassCard.h"
#include "Ostrel/DesignSystem/Components/PageHeader.h"
#include "Ostrel/DesignSystem/Components/SoftButtonStyle.h"
#include "Ostrel/DesignSystem/PaletteKey.h"
#include "Ostrel/Features/Scripts/ScriptEditor.h"
#include "OstrelCore/Support/Clock.h"
#include "OstrelCore/Support/CompactDuration.h"
#include "OstrelCore/Support/CountText.h"
#include "OstrelCore/Support/RelativeDateText.h"
#include "ViewKit/Alert.h"
#include "ViewKit/BodyContext.h"
#include "ViewKit/Button.h"
#include "ViewKit/Image.h"
#include "ViewKit/ScrollView.h"
#include "ViewKit/Shape.h"
#include "ViewKit/State.h"
#include "ViewKit/Text.h"
#include "ViewKit/TextField.h"

#include <QKeySequence>
#include <QLocale>

namespace ostrel {

using namespace viewkit;

namespace {

View row(const ThemePalette& p, const QString& title, const QString& detail, bool selected)
{
    const Shape shape = RoundedRectangle(5, Continuous);
    return HStack(10,
        {
            Image::system(QStringLiteral("doc.text"))
                .font(Font::system(14))
                .foregroundColor(p.ink.opacity(0.75))
                .frame(20, std::nullopt),
            VStack(2, HorizontalAlignment::leading,
                {
                    Text(title).font(Font::system(13, Font::Weight::medium)).foregroundColor(p.ink).lineLimit(1),
                    Text(detail).font(Font::system(11)).foregroundColor(p.secondary).lineLimit(1),
                }),
            Spacer(),
        })
        .padding(EdgeInsets {8, 10, 8, 10})
        .background(shape.fill(selected ? p.selection : Color::clear()))
        .contentShape(shape)
        .accessibilitySelected(selected);
}

View softButton(const QString& title, const QString& symbol, bool prominent, std::function<void()> action)
{
    return Button(HStack(6, {Image::system(symbol), Text(title)}), std::move(action))
        .buttonStyle(SoftButtonStyle {prominent});
}

Binding<QString> bind(const std::shared_ptr<ScriptEditor>& editor, Observable<QString> ScriptEditor::*field)
{
    return Binding<QString>([editor, field] { return ((*editor).*field).get(); },
        [editor, field](QString value) { ((*editor).*field) = std::move(value); });
}

} // namespace

QString ScriptsPage::statistics(const QString& text)
{
    // Counted and timed as a stored script with this body would be.
    const Script draft(QString(), QString(), text, QDateTime());
    return countText(draft.wordCount(), QStringLiteral("word"), QStringLiteral("words")) + QStringLiteral(" · about ")
        + compactDuration(draft.estimatedSeconds()) + QStringLiteral(" to read");
}

View ScriptsPage::body() const
{
    const ThemePalette p = environmentValue<PaletteKey>();
    // The editing state lives as long as the page is shown; the first build makes it.
    const std::shared_ptr<ScriptEditor> editor = state(std::make_shared<ScriptEditor>(*model)).get();
    const State<bool> confirmDelete = state(false);
    const std::optional<ScriptRequest> request = model->scriptRequest.get();
    const View page = VStack(0,
        {
            header(editor),
            HStack(16, VerticalAlignment::top,
                {
                    list(editor, p).frame(250, std::nullopt),
                    editorCard(editor, p, [confirmDelete] { confirmDelete.set(true); }),
                })
                .padding(20),
        });
    const View content
        = View(VStack(0, {page}))
              .onAppear([editor] { editor->appear(); })
              // Edits are kept when the page goes away, not only when it switches scripts.
              .onDisappear([editor] { editor->keepEdits(); })
              .onChange<QUuid>(request ? request->id : QUuid(), [editor, m = model](const QUuid&, const QUuid& now) {
                  if (now.isNull())
                      return;
                  if (const std::optional<ScriptRequest> pending = m->scriptRequest.untracked())
                      editor->handle(*pending);
              });
    return confirmationDialog(content, QStringLiteral("Delete this script?"), confirmDelete.binding(),
        {AlertButton {QStringLiteral("Delete"), [editor] { editor->deleteSelected(); }, ButtonRole::destructive}});
}

View ScriptsPage::header(const std::shared_ptr<ScriptEditor>& editor) const
{
    AppModel* m = model;
    return PageHeader {QStringLiteral("Scripts"),
        HStack(8,
            {
                softButton(QStringLiteral("Paste script"), QStringLiteral("doc.on.clipboard"), true,
                    [m] { m->pasteScript(); }),
                softButton(
                    QStringLiteral("New"), QStringLiteral("plus"), false, [editor] { editor->switchTo(std::nullopt); }),
            })};
}

View ScriptsPage::list(const std::shared_ptr<ScriptEditor>& editor, const ThemePalette& p) const
{
    const std::optional<QString> selectedID = editor->selectedID.get();
    const QList<Script>& scripts = model->scripts.get();
    const QDateTime now = model->clock().now();
    ViewList rows;
    if (!selectedID) {
        const QString typed = editor->title.get();
        rows.push_back(
            row(p, typed.isEmpty() ? QStringLiteral("New script") : typed, QStringLiteral("Not saved yet"), true));
    }
    for (const Script& script : scripts) {
        const QString title = script.title.isEmpty() ? QStringLiteral("Untitled script") : script.title;
        const QString detail = countText(script.wordCount(), QStringLiteral("word"), QStringLiteral("words"))
            + QStringLiteral(" · ") + RelativeDateText::named(script.updatedAt, now, QLocale());
        rows.push_back(row(p, title, detail, selectedID == script.id)
                           .onTapGesture([editor, script] { editor->switchTo(script); })
                           .id(script.id));
    }
    if (scripts.isEmpty() && selectedID)
        rows.push_back(
            Text(QStringLiteral("No scripts yet.")).font(Font::system(13)).foregroundColor(p.secondary).padding(12));
    return ScrollView(VStack(2, HorizontalAlignment::leading, std::move(rows)).padding(6))
        .frame(FrameLimits {.maxHeight = infinity})
        .modifier(GlassCard {p, 14});
}

View ScriptsPage::editorCard(
    const std::shared_ptr<ScriptEditor>& editor, const ThemePalette& p, std::function<void()> askDelete) const
{
    ScriptEditor* e = editor.get();
    const QString text = editor->text.get();
    const bool dirty = editor->dirty();
    const bool empty = editor->isEmpty();
    ViewList footer {Text(statistics(text)).font(Font::system(12)).foregroundColor(p.secondary)};
    if (dirty && !empty && editor->saveFailed.get())
        footer.push_back(Text(QStringLiteral("· couldn't be saved, so it stays open"))
                             .font(Font::system(12))
                             .foregroundColor(Color::red()));
    else if (dirty && !empty)
        footer.push_back(Text(QStringLiteral("· unsaved")).font(Font::system(12)).foregroundColor(p.secondary));
    footer.push_back(Spacer());
    if (editor->selectedID.get()) {
        footer.push_back(softButton(QStringLiteral("Delete"), QStringLiteral("trash"), false, std::move(askDelete)));
    }
    footer.push_back(softButton(
        QStringLiteral("Save"), QStringLiteral("square.and.arrow.down"), false, [e] { static_cast<void>(e->save()); })
                         .disabled(empty || !dirty)
                         .keyboardShortcut(QKeySequence(Qt::CTRL | Qt::Key_S)));
    footer.push_back(
        softButton(QStringLiteral("Start in the notch"), QStringLiteral("play.fill"), !empty, [e] { e->start(); })
            .disabled(empty)
            .keyboardShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return)));
    return VStack(10, HorizontalAlignment::leading,
        {
            TextField(QStringLiteral("Untitled script"), bind(editor, &ScriptEditor::title))
                .textFieldStyle(TextFieldStyle::plain)
                .font(Font::system(20, Font::Weight::semibold))
                .foregroundColor(p.ink)
                .accessibilityLabel(QStringLiteral("Title")),
            Rectangle().fill(p.hairline).frame(std::nullopt, 1),
            TextEditor(bind(editor, &ScriptEditor::text), QStringLiteral("Paste or type what you want to say…"))
                .font(Font::system(16))
                .lineSpacing(5)
                .foregroundColor(p.ink)
                .focused(Binding<bool>([e] { return e->bodyFocused.get(); }, [e](bool on) { e->bodyFocused = on; }))
                .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading}),
            HStack(8, std::move(footer)),
        })
        .padding(18)
        .frame(FrameLimits {.maxWidth = infinity, .maxHeight = infinity, .alignment = Alignment::topLeading})
        .modifier(GlassCard {p, 14});
}

} // namespace ostrel
