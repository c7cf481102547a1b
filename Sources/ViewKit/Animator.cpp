#include "ViewKit/Animator.h"

#include "ViewKit/BuildSession.h"
#include "ViewKit/ContentTransition.h"
#include "ViewKit/Element.h"
#include "ViewKit/Transaction.h"
#include "ViewKit/Transition.h"

#include <algorithm>
#include <QHash>
#include <cmath>

namespace viewkit {

namespace {

double mix(double a, double b, double p)
{
    return a + (b - a) * p;
}

bool same(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

// What a subtree shows, to tell whether its content changed.
QString contentKey(const Element& root)
{
    QString key;
    root.visit(
        [&](const Element& e) { key += e.info.text + QLatin1Char('\x1f') + e.info.symbol + QLatin1Char('\x1e'); });
    return key;
}

// The animation a view entering or leaving through its transition moves with: the side's
// own, else the change's; none without a transition or with reduced motion.
std::optional<Animation> transitionAnimation(
    const Element& e, std::optional<Animation> Transition::*side, const std::optional<Animation>& change)
{
    const Transition* transition = e.node().transition();
    if (!transition || e.environment().reduceMotion) {
        return std::nullopt;
    }
    return transition->*side ? transition->*side : change;
}

} // namespace

Animator::Values Animator::Track::at(double now) const
{
    const double p = animation.progress(now - start);
    Values v;
    v.frame = QRectF(mix(from.frame.x(), to.frame.x(), p), mix(from.frame.y(), to.frame.y(), p),
        std::max(0.0, mix(from.frame.width(), to.frame.width(), p)),
        std::max(0.0, mix(from.frame.height(), to.frame.height(), p)));
    v.data = to.data;
    if (from.data.size() == to.data.size()) {
        for (std::size_t i = 0; i < v.data.size(); ++i) {
            v.data[i] = mix(from.data[i], to.data[i], p);
        }
    }
    const double blend = animation.blendDuration();
    if (interrupted && blend > 0 && now - start < blend) {
        // Fade from where the interrupted animation would have gone into the new one.
        const Values old = interrupted->at(now);
        const double b = (now - start) / blend;
        Values blended = v;
        blended.frame = QRectF(mix(old.frame.x(), v.frame.x(), b), mix(old.frame.y(), v.frame.y(), b),
            mix(old.frame.width(), v.frame.width(), b), mix(old.frame.height(), v.frame.height(), b));
        if (old.data.size() == v.data.size()) {
            for (std::size_t i = 0; i < v.data.size(); ++i) {
                blended.data[i] = mix(old.data[i], v.data[i], b);
            }
        }
        return blended;
    }
    return v;
}

void Animator::Track::shiftTo(const Values& model)
{
    from.frame.translate(model.frame.topLeft() - to.frame.topLeft());
    from.frame.setSize(from.frame.size() + (model.frame.size() - to.frame.size()));
    if (from.data.size() == model.data.size() && to.data.size() == model.data.size()) {
        for (std::size_t i = 0; i < model.data.size(); ++i) {
            from.data[i] += model.data[i] - to.data[i];
        }
    }
    to = model;
}

void Animator::Track::translate(QPointF delta)
{
    from.frame.translate(delta);
    to.frame.translate(delta);
    if (interrupted) {
        auto moved = std::make_shared<Track>(*interrupted);
        moved->translate(delta);
        interrupted = std::move(moved);
    }
}

bool Animator::Track::isFinished(double now) const
{
    return animation.isFinished(now - start) && (!interrupted || now - start >= animation.blendDuration());
}

void Animator::reconcile(const std::vector<std::shared_ptr<Element>>& previous, bool updated, Element& next, double now,
    const std::optional<Animation>& transaction)
{
    // The replaced elements by identity, each with the replaced tree it lives in.
    struct Old {
        Element* element;
        const std::shared_ptr<Element>* tree;
    };
    QHash<QString, Old> old;
    for (const auto& tree : previous) {
        std::vector<Element*> pending {tree.get()};
        while (!pending.empty()) {
            Element& e = *pending.back();
            pending.pop_back();
            // Content built but never laid out has nothing shown to start from.
            if (e.placedIn() >= 0 && !old.contains(e.identity())) {
                old.insert(e.identity(), Old {&e, &tree});
            }
            for (auto child = e.children().rbegin(); child != e.children().rend(); ++child) {
                pending.push_back(child->get());
            }
        }
    }
    const bool changed = updated || !previous.empty();
    const int pass = next.placedIn();
    std::map<QString, std::optional<Animation>> implicit; // implicit animations whose value changed
    // Subtrees the layout did not place again are the same elements as before, unchanged, so
    // the walk skips them: their tracks keep heading where they did.
    std::map<QString, Element*> elements;
    present_.clear();
    present_.reserve(old.size());
    skipped_.clear();

    // `moved`: how far an ancestor that moved as a whole carried this element, which was not
    // placed itself.
    const auto walk = [&](const auto& walk, Element& e, std::optional<Animation> governing, QPointF moved) -> void {
        const QString& id = e.identity();
        const auto found = old.constFind(id);
        const Element* const was = found == old.cend() ? nullptr : found->element;
        const bool placedNow = e.placedIn() == pass;
        const bool carried = !placedNow && !moved.isNull() && e.placedIn() >= 0;
        if (!was && e.placedIn() >= 0 && !placedNow && !carried) {
            skipped_.insert(id);
            return;
        }
        present_.insert(id);
        // An element kept across the update is its own predecessor, where it was laid out before.
        const bool kept = !was && (e.wasPlacedBefore() || carried);
        const bool movedAsWhole = carried || (placedNow && e.movedAsWhole());
        if (const ImplicitAnimation* ia = e.node().implicitAnimation(); ia && was) {
            const ImplicitAnimation* before = was->node().implicitAnimation();
            if (before && before->value != ia->value) {
                governing = ia->animation;
                implicit[id] = ia->animation;
            }
        }
        if (e.environment().reduceMotion) {
            governing.reset();
        }
        const auto track = tracks_.find(id);
        const bool tracked = track != tracks_.end();
        // Without a running track or an animation a change lands at once: nothing to compare.
        const auto model = [&] { return Values {e.frame(), e.node().animatableData(e)}; };
        if (changed) {
            if (kept) {
                if (tracked || governing) {
                    const Values to = model();
                    const Values before {placedNow ? e.previousFrame() : to.frame.translated(-moved), to.data};
                    retarget(id, tracked ? track->second.at(now) : before, to, governing, now);
                }
            } else if (was) {
                if (tracked || governing) {
                    const Values shown = tracked ? track->second.at(now) : Values {was->frame(), was->animatableData()};
                    retarget(id, shown, model(), governing, now);
                }
                if (e.node().contentTransition() && contentKey(*was) != contentKey(e)) {
                    replaceContent(id, *was, *found->tree, model(), governing, now);
                }
            } else if (const std::optional<Animation> insertion
                = transitionAnimation(e, &Transition::insertionAnimation, governing)) {
                removals_.erase(id);
                const Values to = model();
                tracks_.insert_or_assign(
                    id, Track {*insertion, now, {to.frame, e.node().transition()->insertion.data()}, to, nullptr});
            } else if (tracked) {
                tracks_.erase(track);
            }
        } else if (tracked) {
            // Laid out again at another size: running animations head for the new place.
            track->second.shiftTo(model());
        }
        if (tracks_.contains(id)) {
            elements[id] = &e;
        }
        if (kept && movedAsWhole && !governing && !animatesInside(id)) {
            // Moved at once with nothing animating inside: what is inside only follows.
            skipped_.insert(id);
            return;
        }
        const QPointF carries = carried ? moved : placedNow && e.movedAsWhole() ? e.moveDelta() : QPointF();
        for (const auto& child : e.children()) {
            walk(walk, *child, governing, carries);
        }
    };
    walk(walk, next, transaction, QPointF());
    for (const auto& [id, element] : elements_) {
        if (isInSkippedSubtree(id)) {
            elements.emplace(id, element);
        }
    }
    elements_ = std::move(elements);

    std::erase_if(tracks_, [&](const auto& entry) { return !isPresent(entry.first); });
    std::erase_if(removals_, [&](const auto& entry) { return isPresent(entry.first); });
    std::erase_if(replaced_, [&](const auto& entry) { return !tracks_.contains(entry.first); });
    for (const auto& tree : previous) {
        startRemovals(tree, implicit, now, transaction);
    }
}

bool Animator::isInSkippedSubtree(const QString& id) const
{
    // `id` or one of its ancestors' identities (its prefixes up to a separator).
    for (qsizetype end = id.size(); end > 0 && !skipped_.isEmpty(); end = id.lastIndexOf(QLatin1Char('/'), end - 1)) {
        if (skipped_.contains(QStringView(id).left(end).toString())) {
            return true;
        }
    }
    return false;
}

bool Animator::animatesInside(const QString& id) const
{
    const QString prefix = id + QLatin1Char('/');
    const auto under = [&](const auto& map) {
        const auto it = map.lower_bound(prefix);
        return it != map.end() && it->first.startsWith(prefix);
    };
    return under(tracks_) || under(removals_) || under(replaced_);
}

bool Animator::isPresent(const QString& id) const
{
    return present_.contains(id) || isInSkippedSubtree(id);
}

void Animator::retarget(
    const QString& id, const Values& shown, const Values& model, const std::optional<Animation>& animation, double now)
{
    const auto sameValues = [](const Values& a, const Values& b) {
        const auto sameRect = [](const QRectF& r, const QRectF& s) {
            return same(r.x(), s.x()) && same(r.y(), s.y()) && same(r.width(), s.width())
                && same(r.height(), s.height());
        };
        return sameRect(a.frame, b.frame) && a.data.size() == b.data.size()
            && std::equal(a.data.begin(), a.data.end(), b.data.begin(), [](double x, double y) { return same(x, y); });
    };
    const auto track = tracks_.find(id);
    if (track != tracks_.end() && sameValues(track->second.to, model)) {
        return; // still heading where it was
    }
    if (animation && !sameValues(shown, model)) {
        Track next {*animation, now, shown, model, nullptr};
        if (track != tracks_.end() && animation->blendDuration() > 0) {
            Track interrupted = track->second;
            interrupted.interrupted = nullptr;
            next.interrupted = std::make_shared<const Track>(std::move(interrupted));
        }
        tracks_.insert_or_assign(id, std::move(next));
    } else if (track != tracks_.end() && !animation && !track->second.animation.repeats()) {
        track->second.shiftTo(model);
    } else if (track != tracks_.end()) {
        // Arrived already, or a repetition the new value ends.
        tracks_.erase(track);
    }
}

void Animator::replaceContent(const QString& id, const Element& old, const std::shared_ptr<Element>& previous,
    const Values& model, const std::optional<Animation>& animation, double now)
{
    if (!animation) {
        tracks_.erase(id);
        return;
    }
    tracks_.insert_or_assign(id, Track {*animation, now, {model.frame, {0}}, model, nullptr});
    replaced_.insert_or_assign(id, std::pair {previous, &old});
}

void Animator::startRemovals(const std::shared_ptr<Element>& previous,
    const std::map<QString, std::optional<Animation>>& implicit, double now,
    const std::optional<Animation>& transaction)
{
    // Removed views with a transition leave through it, unless they leave inside another one.
    // `skipped`: an ancestor heads a subtree the walk of the new tree skipped, which is all present.
    const auto walk = [&](const auto& walk, Element& e, bool insideRemoval, bool skipped) -> void {
        skipped = skipped || skipped_.contains(e.identity());
        const bool removed = !skipped && !present_.contains(e.identity());
        if (removed && !insideRemoval && e.node().transition()) {
            std::optional<Animation> animation = transaction;
            for (const Element* a = e.parent(); a; a = a->parent()) {
                if (const auto it = implicit.find(a->identity()); it != implicit.end()) {
                    animation = it->second;
                    break;
                }
            }
            animation = transitionAnimation(e, &Transition::removalAnimation, animation);
            if (animation) {
                const Values from {e.frame(), e.animatableData()};
                const Values to {e.frame(), e.node().transition()->removal.data()};
                removals_.insert_or_assign(
                    e.identity(), Removal {previous, &e, Track {*animation, now, from, to, nullptr}});
                insideRemoval = true;
            }
        }
        for (const auto& child : e.children()) {
            walk(walk, *child, insideRemoval || (removed && e.node().transition()), skipped);
        }
    };
    walk(walk, *previous, false, isInSkippedSubtree(previous->identity()));
}

void Animator::apply(double now)
{
    for (auto it = tracks_.begin(); it != tracks_.end();) {
        const auto element = elements_.find(it->first);
        if (element == elements_.end()) {
            it = tracks_.erase(it);
            continue;
        }
        Element* e = element->second;
        const bool finished = it->second.isFinished(now);
        const Values v = finished ? it->second.to : it->second.at(now);
        e->setPresentedFrame(v.frame);
        const auto replaced = replaced_.find(it->first);
        e->replacedContent = finished || replaced == replaced_.end() ? nullptr : replaced->second.second;
        if (finished) {
            replaced_.erase(it->first);
            e->presentedData.reset();
            it = tracks_.erase(it);
        } else {
            e->presentedData = v.data;
            ++it;
        }
    }
    std::erase_if(removals_, [now](const auto& entry) { return entry.second.track.isFinished(now); });
    for (auto& [id, removal] : removals_) {
        removal.element->presentedData = removal.track.at(now).data;
    }
}

bool Animator::damageShown() const
{
    for (const auto& [id, track] : tracks_) {
        const auto found = elements_.find(id);
        if (found == elements_.end()) {
            continue;
        }
        const Element& e = *found->second;
        // A blur's spread follows its target radius, not the one shown.
        if (e.presentedData && e.node().kind() == QLatin1String("blur")) {
            return false;
        }
        const QRectF f = e.frame();
        QRectF shown = e.node().paintBounds(e) | f | e.node().childBoundsInSelf(e, e.childrenPaintBounds());
        if (const Element* old = e.replacedContent) {
            // The replaced content is drawn in the new one's place, and rolling digits within
            // a window a line's height wider on each side.
            shown |= old->paintBounds().translated(f.topLeft() - old->frame().topLeft())
                | f.adjusted(-f.height(), 0, f.height(), 0);
        }
        // Content replacing other content is drawn scaled towards its centre, or rolled within
        // its window, which the replacing view's own damage covers.
        const Element* place = &e;
        for (const Element* a = e.parent(); a; a = a->parent()) {
            if (a->replacedContent) {
                for (const Element* p = place->parent(); p != a; p = p->parent()) {
                    shown = p->node().childBoundsInSelf(*p, shown);
                }
                shown |= a->frame();
                place = a;
            }
        }
        place->damage(shown);
    }
    // What leaves is drawn over the root, outside its old ancestors.
    for (const auto& [id, removal] : removals_) {
        const Element& e = *removal.element;
        e.session().damage(e.node().paintBounds(e) | e.node().childBoundsInSelf(e, e.childrenPaintBounds()));
    }
    return true;
}

void Animator::shift(QPointF delta)
{
    for (auto& [id, track] : tracks_) {
        track.translate(delta);
    }
    for (auto& [id, removal] : removals_) {
        removal.track.translate(delta);
        removal.element->translate(delta);
    }
}

void Animator::paintRemovals(QPainter& painter) const
{
    for (const auto& [id, removal] : removals_) {
        removal.element->paint(painter);
    }
}

} // namespace viewkit
