// The particle machine's instructions, one at a time: each case pushes constant arguments, runs one
// instruction over a small record and checks what it pushed (or that it failed).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/particles/particle_functions.h"
#include "support/debug_capture.h"

using namespace VT51;

namespace {

using Args = std::vector<std::vector<float>>;

// Makes the instruction that pushes a constant of one to four floats. The size is a template
// argument, so it is chosen by a switch. An empty vector or one of more than four floats must not
// be passed: the default case reads four floats from it.
std::shared_ptr<TParticleFunction> Push(const std::vector<float>& v)
{
    switch (v.size())
    {
    case 1: return std::make_shared<FPush<1>>(v.data());
    case 2: return std::make_shared<FPush<2>>(v.data());
    case 3: return std::make_shared<FPush<3>>(v.data());
    default: return std::make_shared<FPush<4>>(v.data());
    }
}

// A record of 10 floats in members of 2, 2, 1, 4, 1 (the 2D renderer's layout).
struct MachineFixture
{
    // Each float holds its index plus one, so a value read back tells where it came from, and an
    // unwanted write is easy to spot.
    float record[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    uint8_t memberSizes[5] = {2, 2, 1, 4, 1};
    // Declared before the machine, which receives its address, and after the arrays that the
    // particle is given below.
    TParticleStack stack;
    TParticleMachineState machine{nullptr, &stack};
    // 5 is the number of members and 250 the milliseconds of the pass: fAge pushes 250, and
    // fTimeScale multiplies by 0.25, turning {4, 8} into {1, 2}.
    TParticleState particle{record, memberSizes, 5, 250};

    // Runs the arguments' pushes and then the function with that many arguments. Answers whether
    // the stream ran to its end; result receives the top entry's floats.
    bool Run(const std::shared_ptr<TParticleFunction>& function, const Args& args, std::vector<float>* result = nullptr)
    {
        std::vector<PInstruction> stream;
        // One push per argument, in order, so the last argument ends up on top of the stack.
        for (const auto& arg : args)
            stream.push_back(PInstruction{Push(arg), {0, 0, 0}, 0, 0});
        // The argument count is stored in 8 bits, so a case can have at most 255 arguments.
        stream.push_back(PInstruction{function, {0, 0, 0}, 0, uint8_t(args.size())});
        const bool ok = oxRunParticleStream(stream, particle, machine);
        if (result)
        {
            // Cleared first, so an empty result means that the stack held nothing. After a failed
            // run the top entry may be a leftover argument, so result is only meaningful when Run
            // answers true.
            result->clear();
            if (machine.mTop > 0)
            {
                // mTop counts the entries, which puts the topmost one at mTop - 1.
                const int top = machine.mTop - 1;
                for (int i = 0; i < stack.mSet.GetSize(top); ++i)
                    result->push_back(stack.mSet.GetValues()[stack.mSet.GetOffset(top) + i]);
            }
        }
        return ok;
    }
};

struct InstructionCase
{
    const char* label;
    // A factory and not a finished object, so each test gets a new function. This matters for
    // functions that keep state between runs, such as the cycles.
    std::shared_ptr<TParticleFunction> (*make)();
    Args args;
    bool ok;
    std::vector<float> expected; // the pushed value when ok (empty: nothing pushed)
};

// Takes no arguments, so that its address fits the make field for each function type.
template <class F>
std::shared_ptr<TParticleFunction> Make()
{
    return std::make_shared<F>();
}

// Arguments are listed in the order they are pushed. fFade takes an age, then values with
// durations between them: with 0, 2, 10, 2, 20 an age of 1 is halfway through the first duration
// and gives 5, an age of 3 is halfway through the second and gives 15, and from 4 on the last
// value holds. FIndex takes the member's first float and a component counted from 1, so {0}, {3}
// reads float 0 + 3 - 1 = 2, which holds 3. {9}, {2} would read float 10, one past the record, and
// fails.
const InstructionCase kCases[] = {
    {"add two vectors", Make<FAdd>, {{1, 2}, {10, 20}}, true, {11, 22}},
    {"sub", Make<FSub>, {{5, 5, 5}, {1, 2, 3}}, true, {4, 3, 2}},
    {"mul vector by scalar", Make<FMul>, {{2, 3}, {2}}, true, {4, 6}},
    {"mul scalar by vector fails", Make<FMul>, {{2}, {2, 3}}, false, {}},
    {"div", Make<FDiv>, {{8, 4}, {2}}, true, {4, 2}},
    {"unm", Make<FUnm>, {{1, -2}}, true, {-1, 2}},
    {"fTimeScale by 250 ms", Make<FTimeScale>, {{4, 8}}, true, {1, 2}},
    {"fAge is the pass's milliseconds", Make<FAge>, {}, true, {250}},
    {"fVec joins floats", Make<FVec>, {{1}, {2}, {3}}, true, {1, 2, 3}},
    {"fVec of five fails", Make<FVec>, {{1}, {2}, {3}, {4}, {5}}, false, {}},
    {"fExpire 0 keeps", Make<FExpire>, {{0}}, true, {0}},
    {"fLess", Make<FLt>, {{1}, {2}}, true, {1}},
    {"fLessEqual equal", Make<FLe>, {{2}, {2}}, true, {1}},
    {"lt of vectors fails", Make<FLt>, {{1, 2}, {2}}, false, {}},
    {"fDistance", Make<FDistance>, {{0, 0}, {3, 4}}, true, {5}},
    {"fFade between the first two values", Make<FFade>, {{1}, {0}, {2}, {10}, {2}, {20}}, true, {5}},
    {"fFade between the second two values", Make<FFade>, {{3}, {0}, {2}, {10}, {2}, {20}}, true, {15}},
    {"fFade holds the last value", Make<FFade>, {{5}, {0}, {2}, {10}, {2}, {20}}, true, {20}},
    {"fFade before the start", Make<FFade>, {{-1}, {0}, {2}, {10}, {2}, {20}}, true, {0}},
    {"fFade ending in a duration holds its value", Make<FFade>, {{9}, {0}, {2}, {10}, {2}}, true, {10}},
    {"fFade of vectors", Make<FFade>, {{1}, {0, 10}, {2}, {10, 30}}, true, {5, 20}},
    {"fFade of a zero duration holds", Make<FFade>, {{0}, {1}, {0}, {3}}, true, {3}},
    {"vindex component 2", Make<FVIndex>, {{7, 8, 9}, {2}}, true, {8}},
    {"vindex component 0 fails", Make<FVIndex>, {{7, 8, 9}, {0}}, false, {}},
    {"vindex component 4 of 3 fails", Make<FVIndex>, {{7, 8, 9}, {4}}, false, {}},
    {"index reads the record", Make<FIndex>, {{0}, {2}}, true, {2}},
    {"index past the member reads the next member", Make<FIndex>, {{0}, {3}}, true, {3}},
    {"index 0 fails", Make<FIndex>, {{0}, {0}}, false, {}},
    {"index past the record fails", Make<FIndex>, {{9}, {2}}, false, {}},
    {"fHsl of red", Make<FHSL>, {{0, 1, 0.5f, 0.25f}}, true, {1, 0, 0, 0.25f}},
    {"fHsl of three floats fails", Make<FHSL>, {{0, 1, 0.5f}}, false, {}},
    {"fHsl of two arguments fails", Make<FHSL>, {{0, 1, 0.5f, 1}, {1}}, false, {}},
    {"fAlpha takes the next value", Make<FAlpha>, {{0.1f, 0.2f, 0.3f}, {0.5f}}, true, {0.1f, 0.2f, 0.3f, 0.5f}},
    {"fAlpha alone keeps the colour's alpha", Make<FAlpha>, {{0.1f, 0.2f, 0.3f, 0.4f}}, true, {0.1f, 0.2f, 0.3f, 0.4f}},
    {"fAlpha alone of three floats is opaque", Make<FAlpha>, {{0.1f, 0.2f, 0.3f}}, true, {0.1f, 0.2f, 0.3f, 1}},
    {"fAlpha of two floats fails", Make<FAlpha>, {{0.1f, 0.2f}, {1}}, false, {}},
    {"fSelect 0 selects the first value", Make<FSelect>, {{0}, {5}, {6, 7}}, true, {5}},
    {"fSelect 1 selects the second value", Make<FSelect>, {{1}, {5}, {6, 7}}, true, {6, 7}},
    {"fSelect negative selects the first value", Make<FSelect>, {{-3}, {5}, {6, 7}}, true, {5}},
    {"fSelect beyond its values fails", Make<FSelect>, {{2}, {5}, {6, 7}}, false, {}},
    {"fSelect without arguments fails", Make<FSelect>, {}, false, {}},
    {"fPick of one value", Make<FPick>, {{4, 5}}, true, {4, 5}},
    {"fPick without arguments fails", Make<FPick>, {}, false, {}},
    {"fRange of equal bounds", Make<FRange>, {{3, 4}, {3, 4}}, true, {3, 4}},
    {"fRange of different sizes fails", Make<FRange>, {{3, 4}, {3}}, false, {}},
    {"f2dRotation", Make<F2dRotation>, {{0}}, true, {1, 0}},
    {"f2dRadius of radius 0", Make<F2dRadius>, {{0}}, true, {0, 0}},
    {"f2dRadius second argument of 1 float fails", Make<F2dRadius>, {{1}, {1}}, false, {}},
    {"assign to a data source fails", Make<FAssign>, {{1, 2}, {-1}, {2}}, false, {}},
    {"assign past the record fails", Make<FAssign>, {{1, 2}, {9}, {2}}, false, {}},
    {"cycle of length 0", Make<FOpenCycle>, {{1}, {3}, {0}}, true, {1}},
    {"closed cycle of length 1", Make<FClosedCycle>, {{1}, {3}, {1}}, true, {1}},
    {"closed cycle of length NaN", Make<FClosedCycle>, {{1}, {3}, {NAN}}, true, {1}},
    {"newindex past the record fails", Make<FNewIndex>, {{9}, {5}, {1}}, false, {}},
    {"newindex writes and pushes", Make<FNewIndex>, {{2}, {2}, {42}}, true, {42}},
};

// Carries one InstructionCase per test, so each row of the table passes or fails on its own.
class InstructionTable : public ::testing::TestWithParam<InstructionCase>
{
};

TEST_P(InstructionTable, PushesItsResultOrFails)
{
    const InstructionCase& c = GetParam();
    // Rows that are meant to fail write debug messages, which are collected here.
    Testing::TDebugCapture quiet;
    MachineFixture m;
    std::vector<float> result;
    const bool ok = m.Run(c.make(), c.args, &result);
    // Stops at a mismatch, because the values below can only be compared when the outcome is the
    // expected one.
    ASSERT_EQ(ok, c.ok) << c.label;
    if (!ok)
        return;
    // The sizes must agree before the loop, which uses one index for both vectors.
    ASSERT_EQ(result.size(), c.expected.size()) << c.label;
    // A small tolerance, because several functions calculate with fractions that floats cannot
    // hold exactly.
    for (size_t i = 0; i < result.size(); ++i)
        EXPECT_NEAR(result[i], c.expected[i], 1e-5f) << c.label << " float " << i;
}

INSTANTIATE_TEST_SUITE_P(Particles, InstructionTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<InstructionCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique, so "index 0 fails" becomes
                             // index_0_fails. Two labels that differ only in punctuation would
                             // collide.
                             std::string name;
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             for (const char* p = info.param.label; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(ParticleMachine, CyclesStepOncePerEvaluation)
{
    // Four steps from 0 to 1. The open cycle divides by 4 and leaves out the end value, as the
    // next round begins there; the closed one divides by 3 and reaches 1 at its fourth step. Both
    // are back at 0 on the fifth.
    const float open[] = {0, 0.25f, 0.5f, 0.75f, 0, 0.25f};
    const float closed[] = {0, 1.0f / 3, 2.0f / 3, 1, 0, 1.0f / 3};
    // Created once, outside the loop, while the fixture is new in each round: the step is
    // remembered by the function object and not by the stack or the record.
    auto openCycle = std::make_shared<FOpenCycle>();
    auto closedCycle = std::make_shared<FClosedCycle>();
    for (int i = 0; i < 6; ++i)
    {
        MachineFixture m;
        std::vector<float> result;
        ASSERT_TRUE(m.Run(openCycle, {{0}, {1}, {4}}, &result));
        EXPECT_NEAR(result[0], open[i], 1e-6f) << "open step " << i;
        ASSERT_TRUE(m.Run(closedCycle, {{0}, {1}, {4}}, &result));
        EXPECT_NEAR(result[0], closed[i], 1e-6f) << "closed step " << i;
    }
}

TEST(ParticleMachine, ExpireClearsTheAliveFlag)
{
    MachineFixture m;
    // Expiring is not a failure: the stream still runs to its end, and only the flag tells that
    // the particle is done.
    ASSERT_TRUE(m.Run(std::make_shared<FExpire>(), {{1}}));
    EXPECT_FALSE(m.particle.mAlive);
}

TEST(ParticleMachine, AssignWritesTheMemberAndNothingElse)
{
    MachineFixture m;
    // The arguments are the value, the first float and the size, so floats 2 and 3 change from 3
    // and 4 to 70 and 80.
    ASSERT_TRUE(m.Run(std::make_shared<FAssign>(), {{70, 80}, {2}, {2}}));
    const float expected[10] = {1, 2, 70, 80, 5, 6, 7, 8, 9, 10};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(m.record[i], expected[i]) << i;
}

TEST(ParticleMachine, FailuresAreReportedWithTheirMessages)
{
    const struct
    {
        std::shared_ptr<TParticleFunction> function;
        Args args;
        const char* message;
    } cases[] = {
        {std::make_shared<FIndex>(), {{0}, {0}}, "Out of range parameter index [0]"},
        {std::make_shared<FHSL>(), {{0, 1, 0.5f}}, "fHsl: Parameter not a Color() value"},
        {std::make_shared<FHSL>(), {{0, 1, 0.5f, 1}, {1}}, "fHsl: Wrong number of parameters. Expecting 1, found 2"},
    };
    for (const auto& c : cases)
    {
        // A new capture for each case, so that a message from an earlier one cannot satisfy the
        // check.
        Testing::TDebugCapture capture;
        MachineFixture m;
        EXPECT_FALSE(m.Run(c.function, c.args));
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Text();
    }
}

TEST(ParticleMachine, MissingArgumentsStopTheStreamOnce)
{
    // An instruction asking for more values than the stack holds is refused, reported once.
    Testing::TDebugCapture capture;
    // The same FAdd object is used in all three passes, as when a system runs its stream again for
    // each particle.
    auto add = std::make_shared<FAdd>();
    for (int pass = 0; pass < 3; ++pass)
    {
        MachineFixture m;
        // One value is pushed, but the instruction asks for two.
        std::vector<PInstruction> stream{PInstruction{Push({1}), {0, 0, 0}, 0, 0}, PInstruction{add, {0, 0, 0}, 0, 2}};
        EXPECT_FALSE(oxRunParticleStream(stream, m.particle, m.machine));
    }
    const std::string text = capture.Text();
    const size_t first = text.find("missing arguments");
    ASSERT_NE(first, std::string::npos) << text;
    // Searches on from just behind the first hit, so a second report from a later pass would be
    // found.
    EXPECT_EQ(text.find("missing arguments", first + 1), std::string::npos) << "reported more than once";
}

TEST(ParticleMachine, TheStackRefusesMoreThan255EntriesAnd1020Floats)
{
    Testing::TDebugCapture quiet;
    {
        MachineFixture m;
        // Single floats reach the entry limit first: 255 entries use only 255 floats. The copies
        // in the vector share one push function.
        std::vector<PInstruction> stream(300, PInstruction{Push({1}), {0, 0, 0}, 0, 0});
        EXPECT_FALSE(oxRunParticleStream(stream, m.particle, m.machine));
        EXPECT_EQ(m.machine.mTop, 255);
    }
    {
        MachineFixture m;
        // Four floats per entry bring both limits together, since 255 * 4 is 1020. The 256th push
        // is refused and leaves the count as it was.
        std::vector<PInstruction> stream(260, PInstruction{Push({1, 2, 3, 4}), {0, 0, 0}, 0, 0});
        EXPECT_FALSE(oxRunParticleStream(stream, m.particle, m.machine));
        EXPECT_EQ(m.machine.mTop, 255);
        // The offset at mTop is where the next entry would start, which equals the number of
        // floats in use.
        EXPECT_EQ(m.stack.mSet.GetOffset(m.machine.mTop), 1020);
    }
}

TEST(ParticleMachine, PushOfNoFloatsAddsAnEmptyEntry)
{
    TParticleStack stack;
    TParticleMachineState machine(nullptr, &stack);
    ASSERT_TRUE(machine.Push(nullptr, 0));
    EXPECT_EQ(machine.mTop, 1);
    EXPECT_EQ(stack.mSet.GetSize(0), 0);
    // An entry starts where the one before it ends, so an empty entry leaves the next offset at 0.
    EXPECT_EQ(stack.mSet.GetOffset(1), 0);
}

TEST(ParticleMachine, RecordReadsAndWritesStayInsideTheRecordOrAreRefusedWithTheirMessages)
{
    // The arguments of FGetParticleParam are the first float and the number of floats. 3 and 4
    // read floats 3 to 6, which hold 4 to 7; 8 and 4 would end at float 11, two past the record. A
    // negative first float stands for a data source instead of a place in the record, and -1 with
    // this machine is refused. The assignment of two floats from float 9 would put its second one
    // outside.
    const struct
    {
        const char* label;
        std::shared_ptr<TParticleFunction> function;
        Args args;
        std::vector<float> pushed; // empty: refused
        const char* message;
    } cases[] = {
        {"member read", std::make_shared<FGetParticleParam>(int16_t(3), uint8_t(4)), {}, {4, 5, 6, 7}, nullptr},
        {"member read past the record",
         std::make_shared<FGetParticleParam>(int16_t(8), uint8_t(4)),
         {},
         {},
         "Particle member read past the end of the record"},
        {"unknown data source",
         std::make_shared<FGetParticleParam>(int16_t(-1), uint8_t(1)),
         {},
         {},
         "Unknown particle data source"},
        {"assignment past the record",
         std::make_shared<FAssign>(),
         {{1, 2}, {9}, {2}},
         {},
         "Particle value written past the end of the record"},
    };
    for (const auto& c : cases)
    {
        Testing::TDebugCapture capture;
        MachineFixture m;
        std::vector<float> result;
        // Each case that succeeds pushes something, so an empty list doubles as the mark for a
        // refusal.
        EXPECT_EQ(m.Run(c.function, c.args, &result), !c.pushed.empty()) << c.label;
        if (c.message)
        {
            EXPECT_TRUE(capture.Contains(c.message)) << c.label << ": " << capture.Text();
            // A refused write must not store the part that would still fit: float 9 has to keep
            // its 10.
            const float untouched[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
            EXPECT_TRUE(std::equal(m.record, m.record + 10, untouched)) << c.label;
        }
        else
        {
            EXPECT_EQ(result, c.pushed) << c.label;
        }
    }
}

TEST(ParticleMachine, APushCopiesValuesOverlappingItsEntryAndZeroesWithoutValues)
{
    TParticleStack stack;
    TParticleMachineState machine(nullptr, &stack);
    const float first[4] = {1, 2, 3, 4};
    ASSERT_TRUE(machine.Push(first, 4));
    // The floats are now 1, 2, 3, 4, 1, 2.
    ASSERT_TRUE(machine.Push(first, 2)); // entry 1: floats 4 and 5
    // Looks up offset and size at each call, because the pushes below replace entries and change
    // both.
    auto entry = [&](int k) {
        const float* values = stack.mSet.GetValues() + stack.mSet.GetOffset(k);
        return std::vector<float>(values, values + stack.mSet.GetSize(k));
    };

    // Values lying below the entry they land in, overlapping it (floats 2 to 5 into 4 to 7).
    machine.mBase = 1;
    ASSERT_TRUE(machine.Push(stack.mSet.GetValues() + 2, 4));
    // Floats 4 and 5 are both source and target. Copied front to back, they would be overwritten
    // with 3 and 4 before being read, and the entry would end as 3, 4, 3, 4.
    EXPECT_EQ(entry(1), (std::vector<float>{3, 4, 1, 2}));

    // Values lying above the entry, as when a result replaces its own arguments (floats 4 to 7
    // into 0 to 3).
    machine.mBase = 0;
    ASSERT_TRUE(machine.Push(stack.mSet.GetValues() + 4, 4));
    EXPECT_EQ(entry(0), (std::vector<float>{3, 4, 1, 2}));
    // Entry 1 is gone: a push leaves its own entry as the topmost one, whatever lay above it.
    EXPECT_EQ(machine.mTop, 1);
    EXPECT_EQ(stack.mSet.GetCount(), 1);

    // No values: the entry's floats are zero whatever lay there.
    machine.mBase = 0;
    ASSERT_TRUE(machine.Push(nullptr, 3));
    EXPECT_EQ(entry(0), (std::vector<float>{0, 0, 0}));
    // The entry shrank from four floats to three, and the next offset follows its new size.
    EXPECT_EQ(stack.mSet.GetOffset(1), 3);
}

} // namespace
