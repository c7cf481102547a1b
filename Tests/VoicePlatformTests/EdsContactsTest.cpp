// People looked up in a real Evolution Data Server address book, started on a private session bus
// with its own empty home, so the developer's own book is never read or written.
#include "Support/DataServer.h"
#include "Support/QStringPrinter.h"
#include "Support/SessionBus.h"

#include "Platform/Contacts.h"
#include "Platform/Linux/LinuxPlatform.h"

#include <gtest/gtest.h>

#pragma push_macro("signals")
#undef signals
#include <libebook/libebook.h>
#pragma pop_macro("signals")

#include <algorithm>
#include <memory>

using ostrel::ContactPerson;

namespace {

struct Card {
    const char* given;
    const char* family;
    const char* nickname;
    const char* organization;
    std::vector<const char*> phones;
    std::vector<const char*> emails;
};

EContact* contactOf(const Card& card)
{
    EContact* contact = e_contact_new();
    QStringList full;
    for (const char* part : {card.given, card.family}) {
        if (*part)
            full << QString::fromUtf8(part);
    }
    const QByteArray fullName = (full.isEmpty() ? QString::fromUtf8(*card.nickname ? card.nickname : card.organization)
                                                : full.join(QLatin1Char(' ')))
                                    .toUtf8();
    e_contact_set(contact, E_CONTACT_FULL_NAME, fullName.constData());
    // Setting the full name fills the structured name from it; a card without given and family
    // names (a company's, a nickname's) keeps them empty, as address-book applications write it.
    EContactName* name = e_contact_name_new();
    name->given = g_strdup(card.given);
    name->family = g_strdup(card.family);
    e_contact_set(contact, E_CONTACT_NAME, name);
    e_contact_name_free(name);
    const std::pair<EContactField, const char*> texts[]
        = {{E_CONTACT_NICKNAME, card.nickname}, {E_CONTACT_ORG, card.organization}};
    for (const auto& [field, value] : texts) {
        if (*value)
            e_contact_set(contact, field, value);
    }
    const EContactField phoneFields[] = {E_CONTACT_PHONE_MOBILE, E_CONTACT_PHONE_HOME};
    for (size_t index = 0; index < card.phones.size(); ++index)
        e_contact_set(contact, phoneFields[index], card.phones[index]);
    const EContactField emailFields[] = {E_CONTACT_EMAIL_1, E_CONTACT_EMAIL_2};
    for (size_t index = 0; index < card.emails.size(); ++index)
        e_contact_set(contact, emailFields[index], card.emails[index]);
    return contact;
}

// A second local address book beside the built-in one, as an online account adds its own.
ESource* addBook(ESourceRegistry* registry)
{
    GError* error = nullptr;
    ESource* source = e_source_new(nullptr, nullptr, &error);
    e_source_set_parent(source, "local-stub");
    e_source_set_display_name(source, "Work");
    e_source_backend_set_backend_name(
        E_SOURCE_BACKEND(e_source_get_extension(source, E_SOURCE_EXTENSION_ADDRESS_BOOK)), "local");
    if (!e_source_registry_commit_source_sync(registry, source, nullptr, &error)) {
        ADD_FAILURE() << (error ? error->message : "the registry refused the book");
        g_clear_error(&error);
    }
    return source;
}

// Writes the cards into the built-in book, or into a second book, as an address-book application would.
bool addToBook(const std::vector<Card>& cards, bool second = false)
{
    GError* error = nullptr;
    ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
    if (!registry)
        return false;
    ESource* source = second ? addBook(registry) : e_source_registry_ref_builtin_address_book(registry);
    EClient* client = e_book_client_connect_sync(source, guint32(-1), nullptr, &error);
    // A book just committed reaches the data server's own registry a moment later.
    for (int attempt = 0; !client && second && attempt < 50; ++attempt) {
        g_clear_error(&error);
        g_usleep(100'000);
        client = e_book_client_connect_sync(source, guint32(-1), nullptr, &error);
    }
    bool added = client != nullptr;
    for (const Card& card : cards) {
        if (!added)
            break;
        EContact* contact = contactOf(card);
        added = e_book_client_add_contact_sync(
            E_BOOK_CLIENT(client), contact, E_BOOK_OPERATION_FLAG_NONE, nullptr, nullptr, &error);
        g_object_unref(contact);
    }
    if (error)
        ADD_FAILURE() << error->message;
    g_clear_error(&error);
    if (client)
        g_object_unref(client);
    g_object_unref(source);
    g_object_unref(registry);
    return added;
}

TEST(EdsContacts, FindsPeopleAndHintNamesInARealBook)
{
    testsupport::PrivateHome home;
    testsupport::SessionBus bus;
    const testsupport::DataServer server(bus, home.filePath("data-server.log"));
    // A machine the data server cannot run on says why, and the lookups are not tried there.
    if (!server.isUp())
        GTEST_SKIP() << "evolution-data-server did not start on the private bus; it printed:\n"
                     << server.log().toStdString();
    // The bus goes away before this process does, which the book must survive.

    // The book as the application has it: from its module, loaded on this first use.
    const std::unique_ptr<platform::Contacts> book = platform::makeLinuxContacts();
    platform::Contacts& contacts = *book;
    ASSERT_TRUE(contacts.isAvailable()) << "evolution-data-server did not start on the private bus";
    EXPECT_FALSE(contacts.find(QStringLiteral("Lenno")));
    EXPECT_TRUE(contacts.namesForHints(300).isEmpty());

    ASSERT_TRUE(addToBook({
        {"Lenno", "Kovan", "", "", {}, {"lenno@example.org"}},
        {"Lenno", "Mirta", "", "", {"+44 20 7946 0958", "98765 43210"}, {"mirta@example.org", "m@example.com"}},
        {"", "", "Tavi", "", {}, {}},
        {"", "", "", "Kovan Freight", {"0 98765 43210"}, {}},
        {"Joanna", "Smith", "", "", {"555 0100"}, {}},
    }));
    ASSERT_TRUE(addToBook({{"Ilse", "Varga", "", "", {"555 0199"}, {}}}, true));

    struct Case {
        const char* spoken;
        std::optional<ContactPerson> expected;
    };
    const ContactPerson mirta {
        "Lenno Mirta", "Lenno", {"+44 20 7946 0958", "98765 43210"}, {"mirta@example.org", "m@example.com"}};
    const Case cases[] = {
        // Both match; the one with a phone number wins.
        {"Lenno", mirta},
        // The whole name beats a phone number.
        {"lenno kovan", ContactPerson {"Lenno Kovan", "Lenno", {}, {"lenno@example.org"}}},
        // Nobody by the whole name: the first word finds them.
        {"Lenno Zed", mirta},
        {"Tavi", ContactPerson {"Tavi", "Tavi", {}, {}}},
        {"kovan freight", ContactPerson {"Kovan Freight", "Kovan Freight", {"0 98765 43210"}, {}}},
        {"Nobody", std::nullopt},
        // A name is found by the start of its words, never inside one.
        {"Ann", std::nullopt},
        {"smi", ContactPerson {"Joanna Smith", "Joanna", {"555 0100"}, {}}},
        // Books other than the built-in one are asked too.
        {"Ilse", ContactPerson {"Ilse Varga", "Ilse", {"555 0199"}, {}}},
        // Quotes and brackets are only text to the book's query.
        {"Lenno\") (or (contains \"full_name\" \"", std::nullopt},
    };
    for (const Case& test : cases)
        EXPECT_EQ(contacts.find(QString::fromUtf8(test.spoken)), test.expected) << test.spoken;

    QStringList names = contacts.namesForHints(300);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
        (QStringList {"Ilse", "Ilse Varga", "Joanna", "Joanna Smith", "Lenno", "Lenno Kovan", "Lenno Mirta", "Tavi"}));
    EXPECT_LE(contacts.namesForHints(1).size(), 3);
}

} // namespace
