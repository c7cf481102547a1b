#pragma once

#include "ViewKit/Binding.h"
#include "ViewKit/BodyContext.h"

#include <QString>
#include <QVariant>
#include <map>
#include <memory>
#include <optional>

namespace viewkit {

// The application's stored user defaults as views read them. A read during a body's evaluation
// is observed, so the view redraws when the key is written, by whichever page wrote it. ViewKit
// links only Qt: the application implements `load` and `store` over its own store and calls
// `changed` whenever a key changes there.
class StoredDefaults {
public:
    StoredDefaults();
    virtual ~StoredDefaults();
    StoredDefaults(const StoredDefaults&) = delete;
    StoredDefaults& operator=(const StoredDefaults&) = delete;

    std::optional<QVariant> value(const QString& key) const;
    void setValue(const QString& key, const QVariant& value) { store(key, value); }

protected:
    virtual std::optional<QVariant> load(const QString& key) const = 0;
    virtual void store(const QString& key, const QVariant& value) = 0;
    // Redraws the views that read `key`.
    void changed(const QString& key);

private:
    class Revisions;
    std::unique_ptr<Revisions> revisions_;
};

// The environment value through which views reach the stored defaults; none outside a root
// that sets it, where every stored value reads as its fallback and writes go nowhere.
struct StoredDefaultsKey {
    using Value = StoredDefaults*;
    static Value defaultValue() { return nullptr; }
};

// The value stored under `key` in `defaults` as a T; `fallback` when there are no defaults, the
// key is absent, or it holds something that does not convert to T.
template <class T>
T storedAs(const StoredDefaults* defaults, const QString& key, T fallback)
{
    std::optional<QVariant> stored = defaults ? defaults->value(key) : std::nullopt;
    if (!stored || !stored->convert(QMetaType::fromType<T>())) {
        return fallback;
    }
    return stored->template value<T>();
}

// The value stored under `key` for the body being evaluated, read as storedAs does from the
// stored defaults of its environment.
template <class T>
T storedValue(const QString& key, T fallback)
{
    return storedAs<T>(environmentValue<StoredDefaultsKey>(), key, std::move(fallback));
}

// A binding to the value stored under `key` (read as storedValue does); setting it stores it.
template <class T>
Binding<T> storedBinding(const QString& key, T fallback)
{
    StoredDefaults* defaults = environmentValue<StoredDefaultsKey>();
    return Binding<T>([defaults, key, fallback] { return storedAs<T>(defaults, key, fallback); },
        [defaults, key](T value) {
            if (defaults) {
                defaults->setValue(key, QVariant::fromValue(std::move(value)));
            }
        });
}

} // namespace viewkit
