/*
 * Checks how objects are used by member name: a call looks the name up in the class's table,
 * converts the arguments, fills in defaults and passes assignments back to the caller. Basket
 * exists only for these tests and gives them a property, methods, a member that can only be set,
 * and an event. Variant conversions, the keyed Collection and the order in which event sinks are
 * called are tested beside it.
 */
#include "platform/automation/collection.h"
#include "platform/automation/event_source.h"
#include "platform/automation/members.h"
#include "tests/support/support.h"

namespace zq::automation {
namespace {

using test::errorOf;
using testing::ElementsAre;

class Basket : public EventSource {
    ZQ_AUTOMATION_CLASS(Basket)

public:
    QString Owner;
    Ref<Collection> Contents;

    std::int32_t Weigh(std::int32_t count, double each) const { return count * each; }
    // Event 1 is the one that events() lists as Shaken, with the owner as its only argument.
    void Shake() { raise(1, {Owner}); }
    void Tick(BooleanArray& flags, bool& done) const
    {
        // done is set before the loop, and index 3 is past the array that the test passes. The
        // error thus comes after done and two flags have changed.
        done = true;
        for (const int index : {1, 2, 3})
            flags.at(index) = true;
    }

private:
    static Events events() { return {{"Shaken", {byValue(typed<QString>("owner"))}}}; }
};

Members Basket::members()
{
    // count has no default and must be passed, while each may be left out. Contents has a setter
    // alone, so it cannot be read by name.
    return {
        property("Owner", &Self::Owner),
        method("Weigh", &Self::Weigh, {"count", {"each", 10.0}}),
        method("Shake", &Self::Shake),
        method("Tick", &Self::Tick, {"flags", {"done", false}}),
        set("Contents", [](Self& self, const Ref<Collection>& contents) { self.Contents = contents; }),
    };
}

TEST(Variant, ConvertsByTheRuntimeRules)
{
    EXPECT_EQ(Variant(2.5).toLong(), 2);
    EXPECT_EQ(Variant(" 1,200 ").toLong(), 1200);
    EXPECT_EQ(Variant(true).toLong(), -1);
    EXPECT_EQ(Variant().toLong(), 0);
    // The fraction itself is tested; made a whole number first, 0.1 would be 0 and so false.
    EXPECT_TRUE(Variant(0.1).toBoolean());
    EXPECT_FALSE(Variant("FALSE").toBoolean());
    EXPECT_EQ(Variant(false).toText(), "False");
    EXPECT_EQ(Variant(2147483647).toText(), "2147483647");
    // Day 2 is 1900/01/01, so noon of that day is 2.5.
    EXPECT_EQ(Variant("1900/01/01 12:00:00").toDate(), Date{2.5});
    EXPECT_EQ(Variant(Date{2}).toText(), "1900/01/01");

    // An empty text is no number, although an empty Variant above gives 0. 3e9 is a number, but
    // beyond the 2147483647 that 32 bits hold.
    EXPECT_EQ(errorOf([] { Variant("").toLong(); }), errors::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant(3e9).toLong(); }), errors::Overflow);
    EXPECT_EQ(errorOf([] { Variant(nullptr).toText(); }), errors::TypeMismatch);
    EXPECT_EQ(errorOf([] { Variant(1).toObject(); }), errors::TypeMismatch);
}

TEST(CallByName, ConvertsArgumentsAndFillsInDefaults)
{
    const auto basket = make<Basket>();
    // Names ignore case, and the number becomes text because Owner is a string.
    basket->assign("OWNER", 42);
    EXPECT_EQ(basket->call("owner"), Variant("42"));
    EXPECT_EQ(basket->call("Weigh", {"3"}), Variant(30));
    // An argument marked as missing takes the default just as one left off the end does: 3 times
    // 10 is 30.
    EXPECT_EQ(basket->call("Weigh", {3, Missing()}), Variant(30));
    EXPECT_EQ(basket->call("Weigh", {3, 2}), Variant(6));
    EXPECT_EQ(basket->call("Shake"), Variant());
}

TEST(CallByName, RefusesWhatDoesNotFit)
{
    const auto basket = make<Basket>();
    EXPECT_EQ(errorOf([&] { basket->call("Drop"); }), errors::NoSuchMember);
    // A known name fails like an unknown one when the access does not fit: Contents can only be
    // set, Weigh only called.
    EXPECT_EQ(errorOf([&] { basket->call("Contents"); }), errors::NoSuchMember);
    EXPECT_EQ(errorOf([&] { basket->assign("Weigh", 1); }), errors::NoSuchMember);
    EXPECT_EQ(errorOf([&] { basket->invoke(99, Access::Call, {}); }), errors::NoSuchMember);
    EXPECT_EQ(errorOf([&] { basket->call("Weigh"); }), errors::ArgumentNotOptional);
    EXPECT_EQ(errorOf([&] { basket->call("Weigh", {1, 2, 3}); }), errors::WrongArgumentCount);
    EXPECT_EQ(errorOf([&] { basket->call("Weigh", {"many"}); }), errors::TypeMismatch);
    EXPECT_EQ(errorOf([&] { basket->assign("Contents", basket); }), errors::TypeMismatch);
    // Null fits a reference to any class; using it afterwards raises an error instead of crashing.
    EXPECT_EQ(errorOf([&] { basket->assign("Contents", nullptr); }), 0);
    EXPECT_EQ(errorOf([&] { basket->Contents->Count(); }), errors::NoObject);
}

TEST(CallByName, AssignmentsReachTheCallerEvenWhenTheMemberThenFails)
{
    const auto basket = make<Basket>();
    // The array starts at index 0 and has three items, so Tick can set 1 and 2 before 3 fails.
    Variant arguments[] = {BooleanArray{0, {false, false, false}}, false};
    EXPECT_EQ(errorOf([&] { basket->callByReference("Tick", arguments); }), errors::SubscriptOutOfRange);
    EXPECT_THAT(arguments[0].toBooleanArray().items, ElementsAre(false, true, true));
    EXPECT_EQ(arguments[1], Variant(true));

    Variant converted[] = {"3"};
    basket->callByReference("Weigh", converted);
    // Weigh takes its arguments by value, so the caller keeps the text and not the converted
    // number.
    EXPECT_EQ(converted[0], Variant("3"));
}

TEST(Collection, FindsItemsByKeyAndPosition)
{
    const auto list = make<Collection>();
    list->call("Add", {"first", "a"});
    list->call("Add", {"second"});
    list->call("Add", {"third", "1"});
    EXPECT_EQ(errorOf([&] { list->Add("again", "A"); }), errors::DuplicateKey);
    EXPECT_EQ(list->Count(), 3);
    EXPECT_EQ(list->Item(1), Variant("first"));
    // A number is a position and a text is a key, even when the text is a digit.
    EXPECT_EQ(list->Item("1"), Variant("third"));
    EXPECT_EQ(errorOf([&] { list->Item(0); }), errors::SubscriptOutOfRange);
    EXPECT_EQ(errorOf([&] { list->Item(4); }), errors::SubscriptOutOfRange);

    list->Remove("a");
    EXPECT_EQ(errorOf([&] { list->Item("a"); }), errors::InvalidCall);
    EXPECT_EQ(list->Item("1"), Variant("third"));
    // Positions close up after a removal, while keys stay with their items.
    EXPECT_EQ(list->Item(1), Variant("second"));
}

TEST(Events, ASinkMayDisconnectOthersAndReleaseTheSource)
{
    const int before = Object::liveCount();
    auto basket = make<Basket>();
    basket->Owner = "Aki";
    QStringList heard;
    EventSource::Cookie second = 0;
    basket->advise([&](EventId, std::span<const Variant> arguments) {
        heard << "first " + arguments[0].toText();
        basket->unadvise(second);
        // This drops the test's only reference while the event is still being raised; the source
        // must last until the remaining sinks are called.
        basket = nullptr;
    });
    second = basket->advise([&](EventId, auto) { heard << "second"; });
    basket->advise([&](EventId, auto) { heard << "third"; });

    basket->call("Shake");
    // The second sink was connected when the event was raised, but is no longer called once it is
    // disconnected.
    EXPECT_THAT(heard, ElementsAre("first Aki", "third"));
    EXPECT_EQ(Object::liveCount(), before);
}

} // namespace
} // namespace zq::automation
