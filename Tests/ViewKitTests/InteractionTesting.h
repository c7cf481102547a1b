#pragma once

#include "ViewKitTesting.h"

#include <QStringList>

#include "Support/EventLoop.h"

#include "ViewKit/HostingView.h"
#include "ViewKit/State.h"
#include "ViewKit/ViewDriver.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QPointF& p, std::ostream* os)
{
    *os << "QPointF(" << p.x() << ", " << p.y() << ")";
}
inline void PrintTo(const QStringList& l, std::ostream* os)
{
    *os << l.join(QLatin1String(", ")).toStdString();
}
QT_END_NAMESPACE

namespace viewkit::test {

// A root view shown in a hosting widget of a given size, with a driver for input.
struct Shown {
    explicit Shown(std::function<View()> root, QSize size = QSize(300, 200))
        : view(std::move(root))
        , driver(view)
    {
        view.resize(size);
        view.show();
        view.layoutNow();
    }
    // The centre of the element labelled (or reading) `name`; fails the test when absent.
    QPointF at(const QString& name)
    {
        const Element* e = driver.find(name);
        EXPECT_NE(e, nullptr) << name.toStdString();
        return e ? e->frame().center() : QPointF(-1, -1);
    }
    const Element& element(const QString& name)
    {
        const Element* e = driver.find(name);
        if (!e) {
            ADD_FAILURE() << "no element " << name.toStdString();
            return driver.root();
        }
        return *e;
    }

    HostingView view;
    ViewDriver driver;
};

// A model of observed fields that tests change from outside the view.
template <class T>
std::shared_ptr<Observable<T>> observed(T value)
{
    return std::make_shared<Observable<T>>(std::move(value));
}
template <class T>
Binding<T> bindingTo(const std::shared_ptr<Observable<T>>& cell)
{
    return Binding<T>([cell] { return cell->get(); }, [cell](T v) { cell->set(std::move(v)); });
}

} // namespace viewkit::test
