#include "Ostrel/App/AppModel.h"
#include "Ostrel/Features/Mascot/MascotController.h"
#include "Ostrel/Features/Mascot/MascotView.h"
#include "Ostrel/Features/Notch/NotchController.h"
#include "OstrelCore/Mascot/MascotRules.h"
#include "Platform/GlobalPointer.h"
#include "Platform/PanelWindow.h"
#include "Platform/PlatformServices.h"
#include "ViewKit/HostingView.h"

#include <QLineF>
#include <QTimeZone>

namespace ostrel {

void MascotController::frame()
{
    // The blink's end falls on the frame nearest to it, off by at most the frame timer's own
    // tolerance, so that it needs no wakeup of its own.
    if (m_blinkEnds && m_blinkEnds->msecsTo(now()) * 2 >= -m_frameInterval * 1000) {
        m_blinkEnds.reset();
        m_state.blinking = false;
    }
    if (!m_state.shown.untracked())
        return;
    if (!held) {
        if (!canShow()) {
            hide();
            return;
        }
        if (m_notch.state().mode.untracked().is(NotchMode::Case::open) && m_state.bubble.untracked())
            rest();
        if (!m_model.settings.untracked().mascotStays && m_state.size.untracked() == MascotSize::tiny
            && !m_state.bubble.untracked() && !m_state.waving.untracked()) {
            hide();
            return;
        }
    }
    startFrameTimer();
    layout();

    const QPointF pointer = m_model.platform().globalPointer().position();
    checkTickle(pointer);
    if (resting())
        settleRestingFace();

    // Eyes: after the pointer, or wandering once it has rested.
    if (QLineF(pointer, m_lastMouse).length() > 1) {
        m_mouseStill = now();
        m_lastMouse = pointer;
    }
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const double t = reference.msecsTo(now()) / 1000.0;
    const QPointF target = MascotRules::lookTarget(pointer, m_panel->frame(),
        m_notch.state().notchSize.untracked().height(), m_state.hangOffset.untracked(), since(m_mouseStill), t);
    // The gaze moves on every frame; at rest the face is drawn again only when that moves its eyes
    // or mouth by a step on screen. While the frame clock runs the whole creature is drawn anyway.
    m_gaze = MascotRules::stepLook(m_gaze, target);
    if (MascotView::clockRuns(m_state)
        || MascotRules::restingFaceMoves(m_state.look.untracked(), m_gaze, scale(m_state.size.untracked())))
        m_state.look = m_gaze;

    if (now() >= m_nextBlink) {
        m_state.blinking = true;
        m_blinkEnds = now().addMSecs(120);
        m_nextBlink = now().addMSecs(qint64((2.5 + random() * 3) * 1000));
    }
}

void MascotController::checkTickle(QPointF pointer)
{
    if (held)
        return;
    const bool tickled = m_state.tickled.untracked();
    if (m_state.bubble.untracked() && !tickled)
        return;
    const QRectF body = MascotRules::bodyRect(m_panel->frame(), scale(m_state.size.untracked()),
        m_notch.state().notchSize.untracked().height(), m_state.hangOffset.untracked());
    if (body.contains(pointer)) {
        m_pointerLeft.reset();
        tickled ? cycleTickleFaces() : startTickle();
        return;
    }
    if (!tickled)
        return;
    if (!m_pointerLeft)
        m_pointerLeft = now();
    if (since(*m_pointerLeft) > 0.35)
        endTickle();
}

void MascotController::startTickle()
{
    m_hideWork.cancel();
    m_beforeTickle = Before {m_state.size.untracked(), m_state.expression.untracked(), m_state.emote.untracked()};
    m_tickleStarted = now();
    m_state.tickled = true;
    m_state.waving = false;
    m_state.expression = MascotExpression::giggle;
    m_state.emote = QStringLiteral("hehe");
    if (m_state.size.untracked() == MascotSize::tiny)
        m_state.size = MascotSize::small;
    layout();
    startFrameTimer();
}

void MascotController::cycleTickleFaces()
{
    const MascotFace face = MascotRules::tickleFace(since(m_tickleStarted));
    m_state.expression = face.face;
    m_state.emote = face.emote;
}

void MascotController::endTickle()
{
    m_state.tickled = false;
    m_pointerLeft.reset();
    const std::optional<Before> before = std::exchange(m_beforeTickle, std::nullopt);
    m_state.expression = m_state.expression.untracked() == MascotExpression::dizzy ? MascotExpression::content
                                                                                   : MascotExpression::blush;
    m_state.emote = std::nullopt;
    after(1.2, [before](MascotController& self) {
        if (self.m_state.tickled.untracked())
            return;
        if (before && before->size != MascotSize::tiny) {
            self.m_state.size = before->size;
            self.m_state.expression = before->expression;
            self.m_state.emote = before->emote;
        } else {
            self.restOrHide();
        }
    });
}

} // namespace ostrel
