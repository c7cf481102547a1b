#pragma once

#include "ViewKit/Color.h"
#include "ViewKit/View.h"

namespace ostrel {

class PrompterSession;

// The script in large type, moved up by the session's shown offset. A frame timeline redraws it
// only while the text auto-scrolls; the text's height and the current word's place flow back
// into the session.
struct ScriptScroller {
    PrompterSession& session;
    bool reduceMotion = false;

    // The colour of word `index`: read, next and unread while following the voice.
    static viewkit::Color color(const PrompterSession& session, qsizetype index);
    // The word that carries the current-word measurement.
    static qsizetype currentWord(const PrompterSession& session);

    viewkit::View body() const;

private:
    viewkit::View text() const;
};

} // namespace ostrel
