// The walk over the notification display's element tree, on a tree built by hand.
#include "OstrelCore/Services/BannerTreeWalk.h"

#include "Support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

namespace {

using ostrel::BannerElement;
using ostrel::BannerTreeWalk;
using ostrel::CapturedBanner;

// An element with text attributes and children; children stay put in the tree's deque.
struct Node : BannerElement {
    std::map<QString, QString> texts;
    QList<const BannerElement*> children;
    bool childrenReadable = true;

    std::optional<QString> text(const QString& attribute) const override
    {
        const auto found = texts.find(attribute);
        return found == texts.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<QList<const BannerElement*>> elements(const QString& attribute) const override
    {
        if (attribute != QLatin1String("AXChildren") || !childrenReadable)
            return std::nullopt;
        return children;
    }
};

class Tree {
public:
    Node& add(std::map<QString, QString> texts, Node* parent = nullptr)
    {
        Node& node = nodes.emplace_back();
        node.texts = std::move(texts);
        if (parent)
            parent->children.append(&node);
        return node;
    }
    // A banner element with a description and identified texts below it.
    Node& banner(Node& parent, const QString& description, std::map<QString, QString> values,
        const QString& subrole = "AXNotificationCenterBanner")
    {
        Node& node = add({{"AXSubrole", subrole}, {"AXDescription", description}}, &parent);
        for (const auto& [key, value] : values)
            add({{"AXIdentifier", key}, {"AXValue", value}}, &node);
        return node;
    }
    QList<CapturedBanner> scan(const QList<const BannerElement*>& windows)
    {
        QList<CapturedBanner> found;
        BannerTreeWalk::scan(windows, [&](const CapturedBanner& b) { found.append(b); });
        return found;
    }

private:
    std::deque<Node> nodes;
};

TEST(BannerTreeWalk, BannersInsideStacksAreReportedInTreeOrderAndTheStackNever)
{
    Tree tree;
    Node& first = tree.add({{"AXRole", "AXWindow"}});
    Node& stack = tree.add(
        {{"AXSubrole", "AXNotificationCenterBannerStack"}, {"AXDescription", "Stack, 2 notifications"}}, &first);
    tree.banner(stack, "Mail, Ann, Lunch?", {{"title", "Ann"}, {"body", "Lunch?"}});
    tree.banner(stack, "Chat, Bob", {{"title", "Bob"}});
    Node& second = tree.add({});
    Node& alert = tree.banner(
        second, "Calendar, Standup", {{"title", "Standup"}, {"subtitle", "in 5 minutes"}}, "AXNotificationCenterAlert");
    alert.texts["AXIdentifier"] = "calendar-1";
    // A banner's own children are never searched for further banners.
    tree.banner(alert, "Nested, hidden", {{"title", "hidden"}});

    const QList<CapturedBanner> found = tree.scan({&first, &second});
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], (CapturedBanner {std::nullopt, "Mail, Ann, Lunch?", "Ann", std::nullopt, "Lunch?"}));
    EXPECT_EQ(found[1].title, "Bob");
    EXPECT_EQ(found[2], (CapturedBanner {"calendar-1", "Calendar, Standup", "Standup", "in 5 minutes", std::nullopt}));
}

TEST(BannerTreeWalk, TenLevelsAreExamined)
{
    for (const int depth : {1, 9, 10}) {
        Tree tree;
        Node& window = tree.add({});
        Node* parent = &window;
        for (int level = 1; level < depth; ++level)
            parent = &tree.add({{"AXRole", "AXGroup"}}, parent);
        tree.banner(*parent, "Deep, down", {});
        EXPECT_EQ(tree.scan({&window}).size(), depth <= 9 ? 1 : 0) << "banner at depth " << depth;
    }
}

TEST(BannerTreeWalk, WhatMakesABanner)
{
    struct Case {
        const char* name;
        QString description;
        std::vector<std::pair<QString, QString>> children; // identifier, value; empty identifier: none
        std::optional<CapturedBanner> expected;
    };
    const Case cases[] = {
        {"nothing to show", "", {}, std::nullopt},
        {"children without identifiers", "", {{"", "text"}}, std::nullopt},
        {"only a title", "", {{"title", "Hello"}},
            CapturedBanner {std::nullopt, "", "Hello", std::nullopt, std::nullopt}},
        {"the later of two equal keys", "App, x", {{"body", "first"}, {"body", "second"}},
            CapturedBanner {std::nullopt, "App, x", std::nullopt, std::nullopt, "second"}},
        {"texts passed as they are", "  App ,  x ", {{"title", "  spaced  "}, {"other", "ignored"}},
            CapturedBanner {std::nullopt, "  App ,  x ", "  spaced  ", std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        Tree tree;
        Node& window = tree.add({});
        Node& element
            = tree.add({{"AXSubrole", "AXNotificationCenterBanner"}, {"AXDescription", c.description}}, &window);
        for (const auto& [key, value] : c.children) {
            if (key.isEmpty())
                tree.add({{"AXValue", value}}, &element);
            else
                tree.add({{"AXIdentifier", key}, {"AXValue", value}}, &element);
        }
        EXPECT_EQ(BannerTreeWalk::banner(element), c.expected) << c.name;
    }
}

TEST(BannerTreeWalk, AnElementThatMakesNoBannerIsSearchedAndUnreadableChildrenEndTheBranch)
{
    Tree tree;
    Node& window = tree.add({});
    Node& empty = tree.add({{"AXSubrole", "AXNotificationCenterBanner"}}, &window);
    tree.banner(empty, "Inner, found", {{"title", "found"}});
    Node& closed = tree.add({{"AXRole", "AXGroup"}}, &window);
    tree.banner(closed, "Behind, an unreadable list", {});
    closed.childrenReadable = false;

    const QList<CapturedBanner> found = tree.scan({&window});
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].summary, "Inner, found");
}

} // namespace
