#pragma once

#include "ViewKit/Text.h"
#include "ViewKit/ViewHost.h"

#include <QRectF>
#include <gtest/gtest.h>
#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRectF& r, std::ostream* os)
{
    *os << "QRectF(" << r.x() << ", " << r.y() << ", " << r.width() << ", " << r.height() << ")";
}
inline void PrintTo(const QSizeF& s, std::ostream* os)
{
    *os << "QSizeF(" << s.width() << ", " << s.height() << ")";
}
inline void PrintTo(const QColor& c, std::ostream* os)
{
    *os << c.name(QColor::HexArgb).toStdString();
}
QT_END_NAMESPACE

namespace viewkit::test {

// Lays `view` out in a `width` × `height` area; the host holds the tree for queries.
inline std::unique_ptr<ViewHost> laidOut(View view, double width, double height)
{
    auto host = std::make_unique<ViewHost>([view = std::move(view)] { return view; });
    host->layout(QSizeF(width, height));
    return host;
}

inline QRectF frameOf(const ViewHost& host, const QString& label)
{
    const Element* e = host.root()->findAccessibilityLabel(label);
    EXPECT_NE(e, nullptr) << label.toStdString();
    return e ? e->frame() : QRectF();
}

// A rigid, labelled box.
inline View box(const QString& label, double w, double h)
{
    return Rectangle().frame(w, h).accessibilityLabel(label);
}

} // namespace viewkit::test
