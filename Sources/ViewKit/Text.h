#pragma once

#include "ViewKit/View.h"

namespace viewkit {

// A run of text with its own colour; a clear run is laid out but not drawn.
struct TextRun {
    QString text;
    std::optional<Color> color;
};

// A text view. Texts concatenate with `+`, each run keeping its own colour; font, line
// limit, truncation and the rest come from the environment.
class Text : public View {
public:
    Text(QString text);
    Text(const char* text)
        : Text(QString::fromUtf8(text))
    {
    }

    // Colours every run of this text (runs concatenated later keep their own).
    Text foregroundColor(Color color) const;
    QString string() const;
    friend Text operator+(const Text& a, const Text& b);

private:
    explicit Text(std::vector<TextRun> runs);
    std::vector<TextRun> runs_;
};

} // namespace viewkit
