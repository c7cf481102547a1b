#include "ViewKit/HostedView.h"

#include "ViewKit/Element.h"
#include "ViewKit/FieldLook.h"

#include <QHash>
#include <QWidget>
#include <cmath>

namespace viewkit {

namespace {

const char* const connectionsName = "viewkit-connections";

// The widget's colours from the view's: its text in the foreground colour, on the scheme's
// field colour (none for plain fields, which show the view's own background). Set only when
// they differ, so that a layout does not restyle the widget.
void applyPalette(QWidget& w, const Environment& env)
{
    const Color* foreground = env.foreground.color();
    const QColor text = foreground ? foreground->resolve(env.colorScheme) : w.palette().color(QPalette::Text);
    const bool dark = env.colorScheme == ColorScheme::dark;
    const QColor field = dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xFF, 0xFF, 0xFF);
    QColor placeholder = text;
    placeholder.setAlphaF(text.alphaF() * 0.45);
    QPalette palette = w.palette();
    for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(role, text);
    }
    palette.setColor(QPalette::PlaceholderText, placeholder);
    for (const auto role : {QPalette::Base, QPalette::Window, QPalette::Button}) {
        palette.setColor(role, field);
    }
    if (env.textFieldStyle == TextFieldStyle::plain) {
        palette.setColor(QPalette::Base, Qt::transparent);
    }
    palette.setColor(QPalette::AlternateBase, dark ? field.lighter(115) : field.darker(104));
    if (palette != w.palette()) {
        w.setPalette(palette);
    }
}

class HostedNode final : public Node {
public:
    HostedNode(QString kind, HostedSizing sizing, std::function<QWidget*(QWidget*)> make, HostedUpdate update)
        : kind_(std::move(kind))
        , sizing_(std::move(sizing))
        , make_(std::move(make))
        , update_(std::move(update))
    {
    }

    void build(Element& self) const override
    {
        self.info.details().interaction.hosted = HostedWidget {
            make_, [update = update_, env = self.environment()](QWidget* w) {
                // Connections made for the previous layout go with their context.
                delete w->findChild<QObject*>(QLatin1String(connectionsName), Qt::FindDirectChildrenOnly);
                auto* connections = new QObject(w);
                connections->setObjectName(QLatin1String(connectionsName));
                const QFont font = env.font.toQFont();
                if (w->font() != font) {
                    w->setFont(font);
                }
                applyPalette(*w, env);
                if (w->style() != &FieldLook::shared())
                    w->setStyle(&FieldLook::shared());
                update(*w, *connections, env);
            }};
    }

    QSizeF sizeThatFits(Element& self, const ProposedSize& p) const override
    {
        const QSizeF ideal = idealSize(self.environment());
        const auto take = [](bool flexible, std::optional<double> offered, double ideal) {
            return flexible && offered && !std::isinf(*offered) ? *offered : ideal;
        };
        return QSizeF(take(sizing_.flexibleWidth, p.width, ideal.width()),
            take(sizing_.flexibleHeight, p.height, ideal.height()));
    }

    QString kind() const override { return kind_; }

private:
    QSizeF idealSize(const Environment& env) const
    {
        // Measuring builds a widget: once per kind, content and font for the whole process.
        static QHash<QString, QSizeF> measured;
        const QString key = kind_ + QChar(0x1F) + sizing_.measureKey + QChar(0x1F) + env.font.toQFont().toString()
            + QChar(0x1F) + QString::number(int(env.textFieldStyle));
        const auto found = measured.constFind(key);
        if (found != measured.constEnd()) {
            return *found;
        }
        return measured[key] = sizing_.ideal(env);
    }

    QString kind_;
    HostedSizing sizing_;
    std::function<QWidget*(QWidget*)> make_;
    HostedUpdate update_;
};

} // namespace

View HostedView(QString kind, HostedSizing sizing, std::function<QWidget*(QWidget* parent)> make, HostedUpdate update)
{
    return View(
        std::make_shared<const HostedNode>(std::move(kind), std::move(sizing), std::move(make), std::move(update)));
}

} // namespace viewkit
