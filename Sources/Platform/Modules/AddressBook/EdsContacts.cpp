#include "Platform/Modules/AddressBook/EdsContacts.h"

// GLib's headers use `signals` as a field name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libebook/libebook.h>
#pragma pop_macro("signals")

#include <memory>
#include <vector>

namespace platform {

namespace {

// A connection does not wait for the backend to report itself online: a local book answers at
// once, while that wait ran out its whole timeout on every connection.
constexpr guint32 dontWaitForOnline = guint32(-1);

struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct QueryUnref {
    void operator()(EBookQuery* query) const { e_book_query_unref(query); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

QString text(EContact* contact, EContactField field)
{
    return QString::fromUtf8(static_cast<const char*>(e_contact_get_const(contact, field)));
}

ostrel::ContactCard cardOf(EContact* contact)
{
    ostrel::ContactCard card;
    card.givenName = text(contact, E_CONTACT_GIVEN_NAME);
    card.familyName = text(contact, E_CONTACT_FAMILY_NAME);
    card.nickname = text(contact, E_CONTACT_NICKNAME);
    card.organization = text(contact, E_CONTACT_ORG);
    GList* phones = e_contact_get_attributes(contact, E_CONTACT_TEL);
    for (GList* item = phones; item; item = item->next) {
        char* value = e_vcard_attribute_get_value(static_cast<EVCardAttribute*>(item->data));
        if (value && *value)
            card.phones << QString::fromUtf8(value);
        g_free(value);
    }
    g_list_free_full(phones, reinterpret_cast<GDestroyNotify>(e_vcard_attribute_free));
    GList* emails = static_cast<GList*>(e_contact_get(contact, E_CONTACT_EMAIL));
    for (GList* item = emails; item; item = item->next)
        card.emails << QString::fromUtf8(static_cast<const char*>(item->data));
    g_list_free_full(emails, g_free);
    return card;
}

// Lookups run on worker threads: the registry's and the book's D-Bus proxies deliver their
// signals to a main context of the call's own for as long as it lasts, never to the main thread's.
class CallContext {
public:
    CallContext() { g_main_context_push_thread_default(m_context); }
    ~CallContext()
    {
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }
    CallContext(const CallContext&) = delete;
    CallContext& operator=(const CallContext&) = delete;

private:
    GMainContext* m_context = g_main_context_new();
};

// How many cards one request of an enumeration reads, so that it can stop at its caller's limit.
constexpr int enumerationBatch = 50;

// Every enabled address book (the built-in one first, then online accounts' and others), each
// connected; empty when the registry does not answer. A book that does not answer is left out.
std::vector<GObjectPtr<EBookClient>> connectBooks()
{
    // GLib ends the whole process when its shared session connection closes. The bus going away
    // may cost the assistant its contact names, never the companion its life.
    if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
        g_dbus_connection_set_exit_on_close(bus, FALSE);
        g_object_unref(bus);
    }
    GError* error = nullptr;
    GObjectPtr<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, &error));
    std::vector<GObjectPtr<EBookClient>> books;
    if (!registry) {
        g_clear_error(&error);
        return books;
    }
    GList* sources = e_source_registry_list_enabled(registry.get(), E_SOURCE_EXTENSION_ADDRESS_BOOK);
    GObjectPtr<ESource> builtin(e_source_registry_ref_builtin_address_book(registry.get()));
    sources = g_list_sort_with_data(
        sources, [](gconstpointer a, gconstpointer b, gpointer first) { return int(b == first) - int(a == first); },
        builtin.get());
    for (GList* item = sources; item; item = item->next) {
        EClient* client = e_book_client_connect_sync(E_SOURCE(item->data), dontWaitForOnline, nullptr, &error);
        g_clear_error(&error);
        if (client)
            books.emplace_back(E_BOOK_CLIENT(client));
    }
    g_list_free_full(sources, g_object_unref);
    return books;
}

// The cards of `book` matching a query built by libebook (which quotes the values), in the
// book's order; none when the book does not answer.
std::optional<QList<ostrel::ContactCard>> cardsIn(EBookClient* book, EBookQuery* query)
{
    char* expression = e_book_query_to_string(query);
    GSList* contacts = nullptr;
    GError* error = nullptr;
    const gboolean done = e_book_client_get_contacts_sync(book, expression, &contacts, nullptr, &error);
    g_free(expression);
    g_clear_error(&error);
    if (!done)
        return std::nullopt;
    QList<ostrel::ContactCard> cards;
    for (GSList* item = contacts; item; item = item->next)
        cards << cardOf(E_CONTACT(item->data));
    g_slist_free_full(contacts, g_object_unref);
    return cards;
}

// The cards matching the query in every book, book after book; none when no book answered.
std::optional<QList<ostrel::ContactCard>> cardsFor(EBookQuery* built)
{
    std::unique_ptr<EBookQuery, QueryUnref> query(built);
    const CallContext context;
    std::optional<QList<ostrel::ContactCard>> all;
    for (const GObjectPtr<EBookClient>& book : connectBooks()) {
        if (std::optional<QList<ostrel::ContactCard>> cards = cardsIn(book.get(), query.get()))
            all = all.value_or(QList<ostrel::ContactCard>()) + *cards;
    }
    return all;
}

// Whether some part of a card's name begins with `word`: a word of "Ann" is not in "Joanna".
EBookQuery* nameBeginsWith(const QByteArray& word)
{
    return e_book_query_orv(e_book_query_field_test(E_CONTACT_FULL_NAME, E_BOOK_QUERY_BEGINS_WITH, word.constData()),
        e_book_query_field_test(E_CONTACT_GIVEN_NAME, E_BOOK_QUERY_BEGINS_WITH, word.constData()),
        e_book_query_field_test(E_CONTACT_FAMILY_NAME, E_BOOK_QUERY_BEGINS_WITH, word.constData()),
        e_book_query_field_test(E_CONTACT_NICKNAME, E_BOOK_QUERY_BEGINS_WITH, word.constData()), nullptr);
}

} // namespace

bool EdsContacts::isAvailable()
{
    const CallContext context;
    return !connectBooks().empty();
}

std::optional<QList<ostrel::ContactCard>> EdsContacts::matchingName(const QString& name)
{
    // The whole name begins the card's name, or each of its words begins a part of it.
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QList<ostrel::ContactCard>();
    std::vector<EBookQuery*> parts;
    for (const QString& word : words)
        parts.push_back(nameBeginsWith(word.toUtf8()));
    const QByteArray whole = words.join(QLatin1Char(' ')).toUtf8();
    return cardsFor(
        e_book_query_orv(e_book_query_field_test(E_CONTACT_FULL_NAME, E_BOOK_QUERY_BEGINS_WITH, whole.constData()),
            e_book_query_and(int(parts.size()), parts.data(), TRUE), nullptr));
}

bool EdsContacts::enumerate(const std::function<bool(const ostrel::ContactCard&)>& each)
{
    const CallContext context;
    std::unique_ptr<EBookQuery, QueryUnref> everyone(e_book_query_any_field_contains(""));
    char* expression = e_book_query_to_string(everyone.get());
    bool answered = false;
    bool wanted = true;
    // Only the ids come at once; the cards follow a batch at a time until the caller has enough.
    for (const GObjectPtr<EBookClient>& book : connectBooks()) {
        GSList* ids = nullptr;
        GError* error = nullptr;
        const gboolean listed = e_book_client_get_contacts_uids_sync(book.get(), expression, &ids, nullptr, &error);
        g_clear_error(&error);
        if (!listed)
            continue;
        answered = true;
        for (GSList* item = ids; wanted && item;) {
            std::vector<EBookQuery*> batch;
            for (; item && int(batch.size()) < enumerationBatch; item = item->next)
                batch.push_back(
                    e_book_query_field_test(E_CONTACT_UID, E_BOOK_QUERY_IS, static_cast<const char*>(item->data)));
            std::unique_ptr<EBookQuery, QueryUnref> query(e_book_query_or(int(batch.size()), batch.data(), TRUE));
            const std::optional<QList<ostrel::ContactCard>> cards = cardsIn(book.get(), query.get());
            for (const ostrel::ContactCard& card : cards.value_or(QList<ostrel::ContactCard>())) {
                if (!(wanted = each(card)))
                    break;
            }
        }
        g_slist_free_full(ids, g_free);
        if (!wanted)
            break;
    }
    g_free(expression);
    return answered;
}

} // namespace platform

// The module's entry: the Linux platform loads this library on the first use of the address book.
extern "C" platform::Contacts* tavrinCreateContacts()
{
    return new platform::EdsContacts;
}
