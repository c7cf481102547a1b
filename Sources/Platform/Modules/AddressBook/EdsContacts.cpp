#include "Platform/Modules/AddressBook/EdsContacts.h"

// GLib's headers use `signals` as a field name, which Qt defines as a keyword.
#pragma push_macro("signals")
#undef signals
#include <libebook/libebook.h>
#pragma pop_macro("signals")

#include <memory>

namespace platform {

namespace {

// A connection does not wait for the backend to report itself online: the built-in book is a
// local file that answers at once, while that wait ran out its whole timeout on every connection.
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

// The built-in address book, connected; null when the registry or the book does not answer.
GObjectPtr<EBookClient> connectBook()
{
    GError* error = nullptr;
    GObjectPtr<ESourceRegistry> registry(e_source_registry_new_sync(nullptr, &error));
    if (!registry) {
        g_clear_error(&error);
        return nullptr;
    }
    GObjectPtr<ESource> source(e_source_registry_ref_builtin_address_book(registry.get()));
    if (!source)
        return nullptr;
    EClient* client = e_book_client_connect_sync(source.get(), dontWaitForOnline, nullptr, &error);
    g_clear_error(&error);
    return GObjectPtr<EBookClient>(client ? E_BOOK_CLIENT(client) : nullptr);
}

// The cards matching a query built by libebook (which quotes the values), in the book's order.
std::optional<QList<ostrel::ContactCard>> cardsFor(EBookQuery* built)
{
    std::unique_ptr<EBookQuery, QueryUnref> query(built);
    const CallContext context;
    GObjectPtr<EBookClient> book = connectBook();
    if (!book)
        return std::nullopt;
    char* expression = e_book_query_to_string(query.get());
    GSList* contacts = nullptr;
    GError* error = nullptr;
    const gboolean done = e_book_client_get_contacts_sync(book.get(), expression, &contacts, nullptr, &error);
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

} // namespace

bool EdsContacts::isAvailable()
{
    const CallContext context;
    return connectBook() != nullptr;
}

std::optional<QList<ostrel::ContactCard>> EdsContacts::matchingName(const QString& name)
{
    const QByteArray wanted = name.toUtf8();
    return cardsFor(
        e_book_query_orv(e_book_query_field_test(E_CONTACT_FULL_NAME, E_BOOK_QUERY_CONTAINS, wanted.constData()),
            e_book_query_field_test(E_CONTACT_NICKNAME, E_BOOK_QUERY_CONTAINS, wanted.constData()), nullptr));
}

bool EdsContacts::enumerate(const std::function<bool(const ostrel::ContactCard&)>& each)
{
    const std::optional<QList<ostrel::ContactCard>> cards = cardsFor(e_book_query_any_field_contains(""));
    if (!cards)
        return false;
    for (const ostrel::ContactCard& card : *cards) {
        if (!each(card))
            break;
    }
    return true;
}

} // namespace platform

// The module's entry: the Linux platform loads this library on the first use of the address book.
extern "C" platform::Contacts* tavrinCreateContacts()
{
    return new platform::EdsContacts;
}
