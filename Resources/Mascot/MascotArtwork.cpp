// Draws the mascot's art: one image per face and the layers of the live face, each on the same
// 280 × 220 canvas so that they line up. Run at build time with the output folder.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>

namespace {

constexpr QRectF bodyRect(60, 67, 164, 136);
constexpr QPointF leftEye(125.7, 151.4);
constexpr QPointF rightEye(178.7, 138.3);
constexpr QPointF mouthCentre(155.7, 161.1);
// The face is turned a little: it follows the line between the eyes.
const double faceAngle = std::atan2(rightEye.y() - leftEye.y(), rightEye.x() - leftEye.x()) * 180 / std::numbers::pi;

const QColor ink(0x2B, 0x1A, 0x14);
const QColor mouthColour(0x5A, 0x1E, 0x26);
const QColor tongueColour(0xF0, 0x7A, 0x86);
const QColor cheekColour(0xFF, 0x6F, 0x86, 150);
const QColor tearColour(0x5B, 0xB8, 0xF5);
const QColor gold(0xFF, 0xC9, 0x2E);
const QColor heartColour(0xF0, 0x43, 0x5A);

enum class Eye { none, open, happy, sleepy, star, heart, spiral, wide, up, down, sparkly };
enum class Mouth { none, smile, small, laugh, o, bigO, yawn, frown, wavy, flat, kiss, cat, smirk, grin };
enum class Brows { none, sad, angry, raised, quizzical };

struct Face {
    Eye left = Eye::open;
    Eye right = Eye::open;
    Mouth mouth = Mouth::smile;
    Brows brows = Brows::none;
    bool cheeks = false;
    std::function<void(QPainter&)> extra = nullptr;
    bool body = true;
};

QPen stroke(const QColor& colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws in the face's turned frame around an art point.
void at(QPainter& p, QPointF point, const std::function<void()>& draw)
{
    p.save();
    p.translate(point);
    p.rotate(faceAngle);
    // Features a little larger than life read at the mascot's small sizes.
    p.scale(1.2, 1.2);
    draw();
    p.restore();
}

void drawBody(QPainter& p)
{
    QPainterPath body;
    body.addRoundedRect(bodyRect, 64, 58);
    QLinearGradient fill(bodyRect.topLeft(), bodyRect.bottomLeft());
    fill.setColorAt(0, QColor(0xFF, 0xD0, 0x7A));
    fill.setColorAt(1, QColor(0xF7, 0x94, 0x3A));
    p.fillPath(body, fill);
    // A soft light from the upper left, and a darker rim that keeps the shape on light and dark.
    QRadialGradient light(QPointF(112, 96), 70);
    light.setColorAt(0, QColor(255, 255, 255, 110));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillPath(body, light);
    p.strokePath(body, stroke(QColor(0xD9, 0x66, 0x1A, 160), 3));
}

QPainterPath starPath(double outer, double inner, int points = 5)
{
    QPainterPath star;
    for (int i = 0; i < points * 2; ++i) {
        const double r = i % 2 ? inner : outer;
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / points;
        const QPointF v(r * std::cos(a), r * std::sin(a));
        i ? star.lineTo(v) : star.moveTo(v);
    }
    star.closeSubpath();
    return star;
}

QPainterPath heartPath(double size)
{
    QPainterPath heart;
    const double s = size / 12;
    heart.moveTo(0, 10 * s);
    heart.cubicTo(-16 * s, -1 * s, -8 * s, -14 * s, 0, -5 * s);
    heart.cubicTo(8 * s, -14 * s, 16 * s, -1 * s, 0, 10 * s);
    return heart;
}

void sparkle(QPainter& p, QPointF centre, double size, const QColor& colour = gold)
{
    p.save();
    p.translate(centre);
    p.fillPath(starPath(size, size * 0.28, 4), colour);
    p.restore();
}

void drawEye(QPainter& p, Eye eye)
{
    switch (eye) {
    case Eye::none: return;
    case Eye::open:
    case Eye::up:
    case Eye::down:
    case Eye::sparkly: {
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(0, 0), 9, 12);
        const QPointF shift = eye == Eye::up ? QPointF(2, -5) : eye == Eye::down ? QPointF(0, 5) : QPointF(0, 0);
        p.setBrush(Qt::white);
        const double big = eye == Eye::sparkly ? 4.8 : 3.6;
        p.drawEllipse(QPointF(-3, -5) + shift * 0.6, big, big);
        p.drawEllipse(QPointF(3.2, 4) + shift * 0.3, big * 0.45, big * 0.45);
        if (eye == Eye::sparkly)
            sparkle(p, QPointF(3, -4), 3.5, Qt::white);
        return;
    }
    case Eye::happy: {
        QPainterPath arc(QPointF(-10, 4));
        arc.quadTo(QPointF(0, -11), QPointF(10, 4));
        p.strokePath(arc, stroke(ink, 4.2));
        return;
    }
    case Eye::sleepy: {
        QPainterPath arc(QPointF(-10, -2));
        arc.quadTo(QPointF(0, 8), QPointF(10, -2));
        p.strokePath(arc, stroke(ink, 4.2));
        return;
    }
    case Eye::star:
        p.fillPath(starPath(14, 6), gold);
        p.strokePath(starPath(14, 6), stroke(QColor(0xE0, 0x95, 0x00), 1.6));
        return;
    case Eye::heart:
        p.fillPath(heartPath(14), heartColour);
        p.fillPath(QPainterPath(), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(-5, -4), 2.4, 2.4);
        return;
    case Eye::spiral: {
        QPainterPath spiral;
        for (int i = 0; i <= 60; ++i) {
            const double a = i * 0.32;
            const double r = 1 + i * 0.2;
            const QPointF v(r * std::cos(a), r * std::sin(a));
            i ? spiral.lineTo(v) : spiral.moveTo(v);
        }
        p.strokePath(spiral, stroke(ink, 2.6));
        return;
    }
    case Eye::wide:
        p.setPen(stroke(ink, 2.5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 12, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QPointF(0, 1), 5, 5.5);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(-1.5, -1), 1.6, 1.6);
        return;
    }
}

void drawBrow(QPainter& p, Brows brows, bool left)
{
    const double side = left ? 1 : -1; // +1: the inner end is to the right
    QLineF line;
    switch (brows) {
    case Brows::none: return;
    case Brows::sad: line = QLineF(-9 * side, -17, 8 * side, -24); break;
    case Brows::angry: line = QLineF(-9 * side, -24, 8 * side, -16); break;
    case Brows::raised: line = QLineF(-9, -25, 9, -25); break;
    case Brows::quizzical: line = left ? QLineF(-9, -19, 9, -19) : QLineF(-9, -28, 9, -24); break;
    }
    p.setPen(stroke(ink, 3.6));
    p.drawLine(line);
}

void drawMouth(QPainter& p, Mouth mouth)
{
    const auto filled = [&p](const QPainterPath& shape, bool tongue) {
        p.fillPath(shape, mouthColour);
        if (tongue) {
            p.save();
            p.setClipPath(shape);
            const QRectF box = shape.boundingRect();
            p.setPen(Qt::NoPen);
            p.setBrush(tongueColour);
            p.drawEllipse(QPointF(box.center().x(), box.bottom()), box.width() * 0.32, box.height() * 0.42);
            p.restore();
        }
        p.strokePath(shape, stroke(ink, 2.2));
    };
    switch (mouth) {
    case Mouth::none: return;
    case Mouth::smile: {
        QPainterPath arc(QPointF(-9, -2));
        arc.quadTo(QPointF(0, 8), QPointF(9, -2));
        p.strokePath(arc, stroke(ink, 3.4));
        return;
    }
    case Mouth::small: {
        QPainterPath arc(QPointF(-6, -1));
        arc.quadTo(QPointF(0, 5), QPointF(6, -1));
        p.strokePath(arc, stroke(ink, 3.2));
        return;
    }
    case Mouth::smirk: {
        QPainterPath arc(QPointF(-8, 1));
        arc.quadTo(QPointF(2, 6), QPointF(10, -4));
        p.strokePath(arc, stroke(ink, 3.4));
        return;
    }
    case Mouth::laugh:
    case Mouth::grin: {
        const double w = mouth == Mouth::laugh ? 15 : 12;
        QPainterPath d(QPointF(-w, -4));
        d.lineTo(w, -4);
        d.cubicTo(QPointF(w, 10), QPointF(-w, 10 + (mouth == Mouth::laugh ? 8 : 2)), QPointF(-w, -4));
        d.closeSubpath();
        filled(d, true);
        return;
    }
    case Mouth::o:
    case Mouth::bigO:
    case Mouth::yawn: {
        QPainterPath o;
        const QSizeF size = mouth == Mouth::o ? QSizeF(5, 6) : mouth == Mouth::bigO ? QSizeF(8.5, 11) : QSizeF(10, 14);
        o.addEllipse(QPointF(0, mouth == Mouth::o ? 0 : 3), size.width(), size.height());
        filled(o, mouth == Mouth::yawn);
        return;
    }
    case Mouth::frown: {
        QPainterPath arc(QPointF(-9, 4));
        arc.quadTo(QPointF(0, -6), QPointF(9, 4));
        p.strokePath(arc, stroke(ink, 3.4));
        return;
    }
    case Mouth::wavy: {
        QPainterPath wave(QPointF(-10, 1));
        wave.cubicTo(QPointF(-6, -4), QPointF(-3, -4), QPointF(0, 1));
        wave.cubicTo(QPointF(3, 6), QPointF(6, 6), QPointF(10, 1));
        p.strokePath(wave, stroke(ink, 3.2));
        return;
    }
    case Mouth::flat:
        p.setPen(stroke(ink, 3.4));
        p.drawLine(QPointF(-7, 1), QPointF(7, -1));
        return;
    case Mouth::kiss: {
        QPainterPath k(QPointF(-2, -7));
        k.quadTo(QPointF(6, -5), QPointF(0, 0));
        k.quadTo(QPointF(6, 5), QPointF(-2, 7));
        p.strokePath(k, stroke(ink, 3.2));
        return;
    }
    case Mouth::cat: {
        QPainterPath w(QPointF(-10, -2));
        w.quadTo(QPointF(-5, 5), QPointF(0, -1));
        w.quadTo(QPointF(5, 5), QPointF(10, -2));
        p.strokePath(w, stroke(ink, 3.2));
        return;
    }
    }
}

void drawCheeks(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cheekColour);
    at(p, leftEye, [&] { p.drawEllipse(QPointF(-8, 19), 9, 5.5); });
    at(p, rightEye, [&] { p.drawEllipse(QPointF(10, 19), 9, 5.5); });
}

void drawFace(QPainter& p, const Face& face)
{
    if (face.body)
        drawBody(p);
    if (face.cheeks)
        drawCheeks(p);
    at(p, leftEye, [&] {
        drawEye(p, face.left);
        drawBrow(p, face.brows, true);
    });
    at(p, rightEye, [&] {
        drawEye(p, face.right);
        drawBrow(p, face.brows, false);
    });
    at(p, mouthCentre, [&] { drawMouth(p, face.mouth); });
    if (face.extra)
        face.extra(p);
}

// Props, all beside the head: the canvas above the body hides behind the notch.
void tear(QPainter& p, QPointF tip, double size)
{
    QPainterPath drop(tip);
    drop.cubicTo(
        tip + QPointF(size * 0.9, size * 1.2), tip + QPointF(size * 0.6, size * 2), tip + QPointF(0, size * 2));
    drop.cubicTo(tip + QPointF(-size * 0.6, size * 2), tip + QPointF(-size * 0.9, size * 1.2), tip);
    p.fillPath(drop, tearColour);
    p.strokePath(drop, stroke(QColor(0x2F, 0x86, 0xE8), 1.4));
}

void zzz(QPainter& p)
{
    const auto z = [&p](QPointF o, double s) {
        QPainterPath path(o);
        path.lineTo(o + QPointF(s, 0));
        path.lineTo(o + QPointF(0, s));
        path.lineTo(o + QPointF(s, s));
        p.strokePath(path, stroke(QColor(0x6E, 0x8B, 0xD9), 3));
    };
    z(QPointF(230, 108), 12);
    z(QPointF(246, 88), 15);
    z(QPointF(262, 68), 11);
}

void bulb(QPainter& p)
{
    QRadialGradient glow(QPointF(250, 100), 24);
    glow.setColorAt(0, QColor(0xFF, 0xE0, 0x6A, 200));
    glow.setColorAt(1, QColor(0xFF, 0xE0, 0x6A, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(250, 100), 24, 24);
    p.setBrush(QColor(0xFF, 0xD8, 0x3A));
    p.setPen(stroke(QColor(0xC8, 0x8A, 0x00), 2));
    p.drawEllipse(QPointF(250, 98), 12, 12);
    p.setBrush(QColor(0x9A, 0x9A, 0xA6));
    p.drawRoundedRect(QRectF(244, 108, 12, 9), 2, 2);
}

void questionMark(QPainter& p, QPointF o)
{
    QPainterPath q(o + QPointF(-7, -6));
    q.cubicTo(o + QPointF(-7, -16), o + QPointF(8, -16), o + QPointF(8, -6));
    q.cubicTo(o + QPointF(8, 1), o + QPointF(0, 1), o + QPointF(0, 8));
    p.strokePath(q, stroke(QColor(0x8B, 0x6C, 0xF0), 4.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x8B, 0x6C, 0xF0));
    p.drawEllipse(o + QPointF(0, 16), 3, 3);
}

void note(QPainter& p, QPointF o)
{
    const QColor colour(0x8B, 0x6C, 0xF0);
    p.setPen(stroke(colour, 3));
    p.drawLine(o, o + QPointF(0, -22));
    p.drawLine(o + QPointF(0, -22), o + QPointF(10, -18));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(o + QPointF(-4, 0), 5.5, 4.5);
}

void headphones(QPainter& p)
{
    QPainterPath band(QPointF(66, 128));
    band.cubicTo(QPointF(60, 40), QPointF(224, 40), QPointF(218, 128));
    p.strokePath(band, stroke(QColor(0x3A, 0x3D, 0x4A), 7));
    for (const QPointF centre : {QPointF(64, 132), QPointF(220, 132)}) {
        p.setPen(stroke(QColor(0x24, 0x26, 0x30), 2));
        p.setBrush(QColor(0x8B, 0x6C, 0xF0));
        p.drawRoundedRect(QRectF(centre.x() - 10, centre.y() - 17, 20, 34), 9, 9);
    }
    note(p, QPointF(250, 112));
}

void laptop(QPainter& p)
{
    // Seen from behind its lid, in front of the body.
    QPainterPath lid;
    lid.addRoundedRect(QRectF(98, 166, 118, 48), 7, 7);
    p.fillPath(lid, QColor(0xC9, 0xCE, 0xD8));
    p.strokePath(lid, stroke(QColor(0x7D, 0x84, 0x93), 2.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xF4, 0xF8));
    p.drawEllipse(QPointF(157, 189), 6, 6);
    p.setBrush(QColor(0x7D, 0x84, 0x93));
    p.drawRoundedRect(QRectF(90, 212, 134, 6), 3, 3);
}

void mug(QPainter& p)
{
    const QRectF cup(222, 150, 32, 36);
    p.setPen(stroke(QColor(0x9A, 0x5A, 0x3A), 4));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(256, 168), 8, 9);
    p.setPen(stroke(QColor(0x9A, 0x5A, 0x3A), 2));
    p.setBrush(QColor(0xFF, 0xF7, 0xEE));
    p.drawRoundedRect(cup, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7A, 0x45, 0x2A));
    p.drawEllipse(QPointF(238, 153), 13, 3.5);
    for (const double x : {232.0, 244.0}) {
        QPainterPath steam(QPointF(x, 142));
        steam.cubicTo(QPointF(x - 6, 134), QPointF(x + 6, 128), QPointF(x, 118));
        p.strokePath(steam, stroke(QColor(0xB0, 0xB4, 0xC0, 200), 2.5));
    }
}

void glasses(QPainter& p, bool dark)
{
    at(p, (leftEye + rightEye) / 2, [&] {
        const double half = QLineF(leftEye, rightEye).length() / 2;
        p.setPen(stroke(QColor(0x24, 0x26, 0x30), 3.4));
        p.setBrush(dark ? QBrush(QColor(0x1C, 0x1E, 0x26)) : QBrush(QColor(255, 255, 255, 60)));
        if (dark) {
            p.drawRoundedRect(QRectF(-half - 15, -11, 30, 22), 9, 11);
            p.drawRoundedRect(QRectF(half - 15, -11, 30, 22), 9, 11);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 255, 255, 150));
            p.drawRoundedRect(QRectF(-half - 10, -7, 8, 4), 2, 2);
            p.drawRoundedRect(QRectF(half - 10, -7, 8, 4), 2, 2);
        } else {
            p.drawEllipse(QPointF(-half, 0), 15, 15);
            p.drawEllipse(QPointF(half, 0), 15, 15);
        }
        p.setPen(stroke(QColor(0x24, 0x26, 0x30), 3.4));
        p.drawLine(QPointF(-half + 15, -2), QPointF(half - 15, -2));
    });
}

std::map<QString, Face> faces()
{
    using enum Eye;
    using M = Mouth;
    using B = Brows;
    std::map<QString, Face> all;
    all["laughing"] = {happy, happy, M::laugh, B::none, true};
    all["content"] = {sleepy, sleepy, M::small, B::none, true};
    all["excited"] = {sparkly, sparkly, M::laugh, B::raised, true, [](QPainter& p) {
                          sparkle(p, QPointF(238, 92), 10);
                          sparkle(p, QPointF(44, 110), 8);
                          sparkle(p, QPointF(256, 130), 6);
                      }};
    all["giggle"] = {happy, happy, M::cat, B::none, true};
    all["wink"] = {open, happy, M::smirk, B::none, false};
    all["blush"] = {down, down, M::small, B::sad, true, [](QPainter& p) {
                        p.setPen(stroke(QColor(0xE0, 0x4A, 0x6A), 2));
                        for (int i = 0; i < 3; ++i) {
                            at(p, leftEye, [&] { p.drawLine(QPointF(-14 + i * 5, 15), QPointF(-16 + i * 5, 22)); });
                            at(p, rightEye, [&] { p.drawLine(QPointF(4 + i * 5, 15), QPointF(2 + i * 5, 22)); });
                        }
                    }};
    all["wink-star"] = {open, happy, M::grin, B::none, true, [](QPainter& p) {
                            sparkle(p, QPointF(238, 112), 15, QColor(0xFF, 0xF1, 0xA8));
                            sparkle(p, QPointF(238, 112), 11);
                        }};
    all["surprised"] = {wide, wide, M::o, B::raised, false};
    all["confused"]
        = {open, open, M::wavy, B::quizzical, false, [](QPainter& p) { questionMark(p, QPointF(248, 100)); }};
    all["thinking"] = {up, up, M::flat, B::quizzical, false, [](QPainter& p) {
                           p.setPen(stroke(QColor(0x9A, 0xA3, 0xB5), 2));
                           p.setBrush(Qt::white);
                           p.drawEllipse(QPointF(230, 114), 4, 4);
                           p.drawEllipse(QPointF(240, 100), 6, 6);
                           p.drawEllipse(QPointF(256, 82), 11, 9);
                       }};
    all["idea"] = {up, up, M::o, B::raised, false, bulb};
    all["star-eyes"] = {star, star, M::laugh, B::none, false};
    all["heart-eyes"] = {heart, heart, M::grin, B::none, true, [](QPainter& p) {
                             p.save();
                             p.translate(240, 100);
                             p.rotate(15);
                             p.fillPath(heartPath(9), heartColour);
                             p.restore();
                         }};
    all["kiss"] = {happy, happy, M::kiss, B::none, true, [](QPainter& p) {
                       p.save();
                       p.translate(196, 160);
                       p.rotate(12);
                       p.fillPath(heartPath(8), heartColour);
                       p.restore();
                   }};
    all["sleeping"] = {sleepy, sleepy, M::o, B::none, false, zzz};
    all["yawning"]
        = {happy, happy, M::yawn, B::sad, false, [](QPainter& p) { tear(p, rightEye + QPointF(14, -4), 4); }};
    all["sad"] = {open, open, M::frown, B::sad, false};
    all["worried"] = {open, open, M::wavy, B::sad, false, [](QPainter& p) { tear(p, QPointF(216, 96), 7); }};
    all["angry"] = {open, open, M::frown, B::angry, false, [](QPainter& p) {
                        const QColor red(0xE5, 0x3E, 0x3E);
                        p.setPen(stroke(red, 3.4));
                        const QPointF c(242, 100);
                        for (int i = 0; i < 4; ++i) {
                            p.save();
                            p.translate(c);
                            p.rotate(45 + i * 90);
                            QPainterPath vein(QPointF(3, -9));
                            vein.quadTo(QPointF(3, -3), QPointF(9, -3));
                            p.drawPath(vein);
                            p.restore();
                        }
                    }};
    all["crying"] = {sleepy, sleepy, M::frown, B::sad, false, [](QPainter& p) {
                         tear(p, leftEye + QPointF(-6, 8), 6);
                         tear(p, leftEye + QPointF(-10, 26), 5);
                         tear(p, rightEye + QPointF(8, 8), 6);
                         tear(p, rightEye + QPointF(12, 26), 5);
                     }};
    all["shocked"] = {wide, wide, M::bigO, B::raised, false, [](QPainter& p) {
                          // The blue lines of a face gone pale.
                          p.setPen(stroke(QColor(0x4A, 0x6F, 0xC8, 170), 3));
                          for (int i = 0; i < 4; ++i)
                              p.drawLine(QPointF(118 + i * 11, 82 - i * 2.7), QPointF(118 + i * 11, 100 - i * 2.7));
                      }};
    all["dizzy"] = {spiral, spiral, M::wavy, B::none, false, [](QPainter& p) {
                        sparkle(p, QPointF(232, 96), 8);
                        sparkle(p, QPointF(254, 110), 6);
                        sparkle(p, QPointF(48, 100), 6);
                    }};
    all["cool"] = {open, open, M::smirk, B::none, false, [](QPainter& p) { glasses(p, true); }};
    all["glasses"] = {open, open, M::small, B::none, false, [](QPainter& p) { glasses(p, false); }};
    all["headphones"] = {happy, happy, M::smile, B::none, false, headphones};
    all["waving"] = {happy, happy, M::grin, B::none, true};
    all["laptop"] = {down, down, M::flat, B::none, false, laptop};
    all["coffee"] = {sleepy, sleepy, M::smile, B::none, true, mug};
    all["sparkle"] = {sparkly, sparkly, M::smile, B::none, true, [](QPainter& p) {
                          sparkle(p, QPointF(236, 88), 12);
                          sparkle(p, QPointF(258, 116), 7);
                          sparkle(p, QPointF(42, 96), 9);
                          sparkle(p, QPointF(30, 124), 5);
                      }};
    // The live face's layers, and the whole neutral face that marks the folder.
    all["face-body"] = {none, none, M::none, B::none, false};
    all["face-eye-left"] = {open, none, M::none, B::none, false, nullptr, false};
    all["face-eye-right"] = {none, open, M::none, B::none, false, nullptr, false};
    all["face-mouth"] = {none, none, M::smile, B::none, false, nullptr, false};
    all["plain"] = {open, open, M::smile, B::none, false};
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "cannot create %s\n", argv[1]);
        return 1;
    }
    for (const auto& [name, face] : faces()) {
        QImage image(280, 220, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            drawFace(painter, face);
        }
        const QString file = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!image.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
