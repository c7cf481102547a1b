#include "ViewKit/HostedView.h"

#include "ViewKit/Element.h"

#include <QWidget>
#include <cmath>

namespace viewkit {

namespace {

const char* const connectionsName = "viewkit-connections";

class HostedNode final : public Node {
public:
    HostedNode(QString kind, HostedSizing sizing, std::function<QWidget*(QWidget*)> make, HostedUpdate update)
        : kind_(std::move(kind)), sizing_(sizing), make_(std::move(make)), update_(std::move(update)) {}

    void build(Element& self) const override {
        self.info.interaction.hosted = HostedWidget{make_, [update = update_, env = self.environment()](QWidget* w) {
            // Connections made for the previous layout go with their context.
            delete w->findChild<QObject*>(QLatin1String(connectionsName), Qt::FindDirectChildrenOnly);
            auto* connections = new QObject(w);
            connections->setObjectName(QLatin1String(connectionsName));
            w->setFont(env.font.toQFont());
            update(*w, *connections, env);
        }};
    }

    QSizeF sizeThatFits(Element&, const ProposedSize& p) const override {
        const auto take = [](bool flexible, std::optional<double> offered, double ideal) {
            return flexible && offered && !std::isinf(*offered) ? *offered : ideal;
        };
        return QSizeF(take(sizing_.flexibleWidth, p.width, sizing_.ideal.width()),
                      take(sizing_.flexibleHeight, p.height, sizing_.ideal.height()));
    }

    QString kind() const override { return kind_; }

private:
    QString kind_;
    HostedSizing sizing_;
    std::function<QWidget*(QWidget*)> make_;
    HostedUpdate update_;
};

}  // namespace

View HostedView(QString kind, HostedSizing sizing, std::function<QWidget*(QWidget* parent)> make, HostedUpdate update) {
    return View(std::make_shared<const HostedNode>(std::move(kind), sizing, std::move(make), std::move(update)));
}

}  // namespace viewkit
