// Battle hub messages read from payloads: the layouts, the reading rule and how failures are wrapped.
#include "api/exceptions/MsgpackSerializationException.h"
#include "hubs/MessagePayloads.h"
#include "hubs/pve/AbortConnectionMessage.h"
#include "hubs/pve/ColorModel.h"
#include "hubs/pve/InitPveMessage.h"
#include "hubs/pve/StepResponseMessage.h"
#include "support/HexBytes.h"

#include <gtest/gtest.h>

using namespace Data::Models::PveHub;
using Data::Exceptions::MsgpackSerializationException;
using Platform::Net::MsgpackCodec;
using namespace TestSupport;

namespace {

// Feeds battle hub payloads to the message constructors and checks the members, the thrown
// exceptions and the JSON text. Some payloads are written out as bytes and decoded here; the
// others start from the builders in MessagePayloads.h, have one or more elements changed, and pass
// through FromWire. The two exception helpers below take a failure apart one layer at a time,
// which shows how many messages wrapped it.
MsgpackValue Decode(char const* hex)
{
    return MsgpackCodec::Decode(HexBytes(hex));
}

// The exception inside a MsgpackSerializationException, rethrown for inspection.
std::exception_ptr InnerOf(std::exception_ptr outer)
{
    try {
        std::rethrow_exception(outer);
    } catch (MsgpackSerializationException const& error) {
        return error.InnerException();
    } catch (...) {
        // Null means the outer exception was not a serialization error, so a caller checks the
        // result before using it.
        return nullptr;
    }
}

// Looks only at the outermost exception; whatever it wraps does not affect the answer.
bool IsSerializationError(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (MsgpackSerializationException const&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

TEST(PveMessages, ReadsAStepFromItsBytes)
{
    // [1, 5, [[[[[0,1]]], [[2, [[4,1]]]]]], [[true,0,false,2,1.5,-10,90,false]], "win", [[0,2,true,false]], [], [[1]], false]
    auto const payload = Decode("99 01 05"
                                " 91 92 91 91 92 00 01 91 92 02 91 92 04 01"
                                " 91 98 c3 00 c2 02 cb 3f f8 00 00 00 00 00 00 f6 5a c2"
                                " a3 'win'"
                                " 91 94 00 02 c3 c2"
                                " 90"
                                " 91 91 01"
                                " c2");
    // In the bytes, 99 opens the nine-element step and 98 the eight-element action. Inside the
    // action, cb introduces the eight-byte double 1.5, f6 is -10 as a one-byte negative integer
    // and 5a is 90.
    StepResponseMessage const step(payload);
    EXPECT_EQ(step.Turn, 1);
    EXPECT_EQ(step.TimeMicroseconds, 5);
    ASSERT_EQ(step.Changes.size(), 1u);
    // One row of two cells is accepted, so the reader takes the board's size from the payload and
    // does not insist on five rows of six.
    EXPECT_EQ(step.Changes[0].Field.Items, (std::vector<std::vector<std::int32_t>> { { 0, 1 } }));
    // The size checks are ASSERTs because the next lines index into the list; carrying on with an
    // empty one would be undefined.
    ASSERT_EQ(step.Changes[0].Matches.size(), 1u);
    EXPECT_EQ(step.Changes[0].Matches[0].Color, 2);
    EXPECT_EQ(step.Changes[0].Matches[0].Indices, (std::vector<FieldIndex> { FieldIndex(4, 1) }));
    ASSERT_EQ(step.Actions.size(), 1u);
    EXPECT_TRUE(step.Actions[0].IsPlayer);
    EXPECT_EQ(step.Actions[0].Target, 2);
    EXPECT_DOUBLE_EQ(step.Actions[0].Multiplier, 1.5);
    EXPECT_EQ(step.Actions[0].Change, -10);
    EXPECT_EQ(step.Actions[0].Health, 90);
    EXPECT_EQ(step.Result, "win");
    ASSERT_EQ(step.PlayerAbilities.size(), 1u);
    EXPECT_EQ(step.PlayerAbilities[0].CooldownTurn, 2);
    EXPECT_TRUE(step.PlayerAbilities[0].CanActivate);
    EXPECT_TRUE(step.EnemyAbilities.empty());
    ASSERT_EQ(step.AbilityActions.size(), 1u);
    EXPECT_EQ(step.AbilityActions[0].Index, 1);
    EXPECT_FALSE(step.Timeout);
}

TEST(PveMessages, ResultMayBeNilButNoOtherPositionOfAStep)
{
    auto nilResult = StepElements();
    EXPECT_FALSE(StepResponseMessage(FromWire(nilResult)).Result.has_value());
    auto lost = StepElements();
    lost[4] = "lose";
    EXPECT_EQ(StepResponseMessage(FromWire(lost)).Result, "lose");

    // Starts from a fresh step for each of the nine positions, so exactly one element is nil in
    // every round. Position 4 is Result, the optional one covered above.
    for (std::size_t position = 0; position < 9; ++position) {
        if (position == 4)
            continue;
        SCOPED_TRACE(position);
        auto elements = StepElements();
        elements[position] = MsgpackValue();
        EXPECT_THROW(StepResponseMessage(FromWire(elements)), MsgpackSerializationException);
    }
    auto shortStep = StepElements();
    shortStep.pop_back();
    EXPECT_THROW(StepResponseMessage(FromWire(shortStep)), MsgpackSerializationException);
    // A payload that is not a list at all fails with the same exception type as a bad element, so
    // callers need only one handler.
    EXPECT_THROW(StepResponseMessage(FromWire(MsgpackValue("not a list"))), MsgpackSerializationException);
}

TEST(PveMessages, BooleansParseOnlyFromTrueAndFalse)
{
    // The timeout is the value sent at position 8, ok says whether it should be read, and value is
    // the expected flag, which has no meaning when ok is false.
    struct Case {
        MsgpackValue timeout;
        bool ok;
        bool value;
    } const cases[] = {
        { true, true, true },
        { false, true, false },
        { "True", true, true },
        { "false", true, false },
        { 1, false, false },
        { 0, false, false },
        { "yes", false, false },
    };
    for (auto const& c : cases) {
        // Renders the payload value into the trace, so a failure shows which case was running.
        SCOPED_TRACE(c.timeout.Render());
        auto elements = StepElements();
        elements[8] = c.timeout;
        // The integers 1 and 0 are refused even though C++ would convert them, while the texts
        // "True" and "false" are read.
        if (c.ok)
            EXPECT_EQ(StepResponseMessage(FromWire(elements)).Timeout, c.value);
        else
            EXPECT_THROW(StepResponseMessage(FromWire(elements)), MsgpackSerializationException);
    }
}

TEST(PveMessages, ScalarsGoThroughTheirTextForm)
{
    auto elements = StepElements();
    elements[0] = "7"; // an integer sent as text still reads
    // An unsigned 64-bit value is read into a signed member; 1 << 40 is 1099511627776, which fits.
    elements[1] = std::uint64_t { 1ull << 40 }; // any integer width
    StepResponseMessage const step(FromWire(elements));
    EXPECT_EQ(step.Turn, 7);
    EXPECT_EQ(step.TimeMicroseconds, std::int64_t { 1 } << 40);

    auto overflow = StepElements();
    // 1 << 33 is 8589934592, above the 32-bit maximum of 2147483647, so reading must throw and not
    // cut the number down.
    overflow[0] = std::int64_t { 1 } << 33; // beyond 32 bits
    EXPECT_THROW(StepResponseMessage(FromWire(overflow)), MsgpackSerializationException);
}

TEST(PveMessages, ReadsInitAndRefusesAnIdThatIsNotAGuid)
{
    InitPveMessage const init(FromWire(InitElements()));
    EXPECT_EQ(init.Id.ToString(), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    ASSERT_EQ(init.EnemyArmy.size(), 5u);
    EXPECT_EQ(init.EnemyArmy[2].Name, "hero-2");
    // The builder's stats are 3, 120, 500, 7, and health is the third of them, so this also checks
    // the order inside the nested list.
    EXPECT_EQ(init.EnemyArmy[2].Stats.Health, 500);
    EXPECT_DOUBLE_EQ(init.EnemyArmy[2].Multiplier, 1.25);
    EXPECT_EQ(init.Field.Items.size(), 5u);
    EXPECT_EQ(init.Colors[3].Color, "magical creatures");
    EXPECT_EQ(init.Timers.StepRemainingMilliseconds, 25000);

    // One of these has the right characters but lacks the last group, so a partial GUID is refused
    // as well.
    for (char const* id : { "not-a-guid", "7c9e6679-7425-40de-944b", "" }) {
        SCOPED_TRACE(id);
        auto elements = InitElements();
        elements[0] = id;
        EXPECT_THROW(InitPveMessage(FromWire(elements)), MsgpackSerializationException);
    }
}

TEST(PveMessages, AFailureInTheThirdEnemyIsWrappedOncePerEnclosingMessage)
{
    auto elements = InitElements();
    // Element 4 is the enemy army, 2 the third hero and 9 its last element; the text cannot be
    // parsed as a number.
    elements[4].AsList()[2].AsList()[9] = "dead"; // CurrentHealth of the third enemy
    try {
        InitPveMessage message(FromWire(elements));
        FAIL() << "the third enemy is malformed";
    } catch (MsgpackSerializationException const& error) {
        // The outer text is fixed and says nothing about the position, so the detail has to be
        // read from the inner exceptions.
        EXPECT_STREQ(error.what(), "Msgpack serialization exception");
        auto const hero = error.InnerException();
        // Two layers are expected: init around hero, and hero around the parse error. The ASSERT
        // stops here if the inner one is missing, because InnerOf rethrows what it is given.
        ASSERT_TRUE(IsSerializationError(hero)) << "Init wraps the hero's own failure";
        auto const cause = InnerOf(hero);
        ASSERT_TRUE(cause);
        EXPECT_FALSE(IsSerializationError(cause)) << "the hero wraps the parse failure once";
    }
}

TEST(PveMessages, RendersEachMessageAsJson)
{
    EXPECT_EQ(ColorModel(Decode("92 00 a5 'human'")).ToString(), R"({"Index":0,"Color":"human"})");
    EXPECT_EQ(AbortConnectionMessage(Decode("91 b1 'Session timed out'")).ToString(), R"({"Message":"Session timed out"})");
    EXPECT_EQ(AbortConnectionMessage(Decode("91 b1 'Session timed out'")).Message, AbortConnectionMessage::SessionTimedOut.Message);
    // A cell index prints in its short bracket form and not as a JSON object like the other
    // messages here.
    EXPECT_EQ(FieldIndex(Decode("92 04 01")).ToString(), "[4,1]");

    auto step = StepElements();
    // Emptying the changes and actions keeps the expected text short; the absent Result must still
    // appear, as null.
    step[2] = MsgpackValue::List {};
    step[3] = MsgpackValue::List {};
    EXPECT_EQ(StepResponseMessage(FromWire(step)).ToString(),
        R"({"Turn":3,"TimeMicroseconds":1700000000000000,"Changes":[],"Actions":[],"Result":null,)"
        R"("PlayerAbilities":[{"Index":0,"CooldownTurn":2,"CanActivate":true,"WillBeActivated":false}],)"
        R"("EnemyAbilities":[{"Index":1,"CooldownTurn":0,"CanActivate":false,"WillBeActivated":true}],)"
        R"("AbilityActions":[{"Index":0}],"Timeout":false})");
}
