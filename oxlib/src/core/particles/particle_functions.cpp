/*
 * Implements the commands of particle effect scripts as instructions of a small stack machine. The
 * compile step asks GetReturnSize how many floats a command will leave, given the sizes of its
 * arguments; at run time Process checks the arguments on the machine, computes, and pushes the
 * result for the command that encloses it. Arguments lie one after another as floats, so several
 * commands read a later argument by counting on from the first. Random numbers and failure
 * messages go through static members of TLuaParticleSystem, which all instructions share.
 */
#include "core/particles/particle_functions.h"

#include <algorithm>
#include <cmath>

#include "core/particles/particle_util.h"
#include "ox/random.h"

using VT51::TParticleMachineState;
using VT51::TParticleState;
using VT51::oxParticleToInt;
using VT51::oxParticleToUnsigned;
using VT51::str;

namespace {

// Arithmetic results are built in a buffer of this many floats.
constexpr int kMaxResult = 4;

// A macro, so that the line and file handed over are those of the refusing instruction; a function
// would report its own.
#define REFUSE(machine, message) (machine).Refuse(message, __LINE__, __FILE__)

// Gives 0 for an argument that is not there or when no sizes are known, as when FIndex asks a data
// source with no arguments.
int SizeOf(int argCount, const uint8_t* argSizes, int arg)
{
    return argSizes && arg < argCount ? argSizes[arg] : 0;
}

// The caller passes its own __LINE__, since one taken here would be the same for every message.
void ReportFailure(const str& message, int line)
{
    VT51::TLuaParticleSystem::mFailureHandler->Failure(message, line, VT51::oxParticleFileName(__FILE__));
}

float RandomUnit()
{
    VT51::TRandom* random = VT51::TLuaParticleSystem::gRandom;
    static VT51::TRandom sFallback; // only while no system exists (instructions run alone in tests)
    return (random ? random : &sFallback)->RandFloat();
}

int RandomRange(int low, int high)
{
    VT51::TRandom* random = VT51::TLuaParticleSystem::gRandom;
    // Separate from the fallback of RandomUnit, so without a system the two draw from independent
    // sequences.
    static VT51::TRandom sFallback;
    return (random ? random : &sFallback)->RandRange(low, high);
}

// The floats of the first argument combined componentwise by op with what follows it.
template <class Op>
bool Componentwise(TParticleMachineState& machine, Op op)
{
    // The first argument sets the size of the result. The check against kMaxResult must precede
    // the loop, which would otherwise write past out.
    const int s = machine.ArgSize(0);
    if (s > kMaxResult)
        return REFUSE(machine, "Particle value larger than 4 floats");
    const float* first = machine.Arg(0);
    float out[kMaxResult];
    // op receives the component, its index and the size s; with s it can find the matching float
    // of the next argument at s + i.
    for (int i = 0; i < s; ++i)
        out[i] = op(first[i], i, s);
    return machine.Push(out, uint8_t(s));
}

// Pushes argument arg unchanged.
bool PushArgument(TParticleMachineState& machine, int arg)
{
    return machine.Push(machine.Arg(arg), machine.ArgSize(arg));
}

} // namespace

// --- assign ---

int FAssign::GetReturnSize(int, const uint8_t*)
{
    return 0;
}

// --- time ---

int FTimeScale::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FTimeScale::Process(TParticleState& particle, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 1)
        return false;
    // With mSeconds at 0.5, the argument (10, 20) becomes (5, 10).
    const float seconds = particle.mSeconds;
    return Componentwise(machine, [seconds](float a, int, int) { return a * seconds; });
}

int FAge::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FAge::Process(TParticleState& particle, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 0)
        return false;
    // The machine carries floats only, so the elapsed time is narrowed here.
    const float age = float(particle.mElapsed);
    return machine.Push(&age, 1);
}

int FExpire::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FExpire::Process(TParticleState& particle, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 1 || machine.ArgSize(0) != 1)
        return false;
    float expired = 0.0f;
    // Any value but zero ends the particle, negative ones included. Zero leaves mAlive as it is
    // and so never revives a particle.
    if (machine.Arg(0)[0] != 0.0f)
    {
        // Only marks the particle; the instruction still pushes its result.
        particle.mAlive = false;
        expired = 1.0f;
    }
    return machine.Push(&expired, 1);
}

// --- vectors and arithmetic ---

int FVec::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FVec::Process(TParticleState&, TParticleMachineState& machine)
{
    const int n = machine.ArgCount();
    if (n < 1 || n > 4)
        return false;
    float out[4];
    // When every argument is a single float, float i counted from the start is argument i: 1, 2, 3
    // become the vector (1, 2, 3).
    for (int i = 0; i < n; ++i)
        out[i] = machine.ArgFloat(0, i);
    return machine.Push(out, uint8_t(n));
}

int FAdd::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FAdd::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2)
        return false;
    // The second vector starts s floats after the first. For (1, 2) and (10, 20), s is 2, so
    // component 0 adds float 2 and component 1 adds float 3, giving (11, 22).
    return Componentwise(machine, [&machine](float a, int i, int s) { return a + machine.ArgFloat(0, s + i); });
}

int FSub::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FSub::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2)
        return false;
    return Componentwise(machine, [&machine](float a, int i, int s) { return a - machine.ArgFloat(0, s + i); });
}

int FMul::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FMul::Process(TParticleState&, TParticleMachineState& machine)
{
    // The factor must be a single float and come second; the vector comes first and sets the size
    // of the result.
    if (machine.ArgCount() != 2 || machine.ArgSize(1) != 1)
        return false;
    const float factor = machine.Arg(1)[0];
    return Componentwise(machine, [factor](float a, int, int) { return a * factor; });
}

int FDiv::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FDiv::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2 || machine.ArgSize(1) != 1)
        return false;
    const float divisor = machine.Arg(1)[0];
    // A zero divisor is not refused; the result then follows float division, infinity or NaN.
    return Componentwise(machine, [divisor](float a, int, int) { return a / divisor; });
}

int FUnm::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FUnm::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 1)
        return false;
    return Componentwise(machine, [](float a, int, int) { return -a; });
}

int FDistance::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FDistance::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2)
        return false;
    const int s = machine.ArgSize(0);
    float sum = 0.0f;
    for (int i = 0; i < s; ++i)
    {
        // For (0, 0) and (3, 4) the squares add up to 9 + 16 = 25, so the distance is 5.
        const float d = machine.ArgFloat(0, i) - machine.ArgFloat(0, s + i);
        sum += d * d;
    }
    const float distance = std::sqrt(sum);
    return machine.Push(&distance, 1);
}

// --- colours ---

int FHSL::GetReturnSize(int, const uint8_t*)
{
    return 4;
}

bool FHSL::Process(TParticleState&, TParticleMachineState& machine)
{
    // The count is checked before the size, since ArgSize(0) has a meaning only when there is an
    // argument. Both failures carry a message for the script's writer.
    if (machine.ArgCount() != 1)
    {
        ReportFailure(str::getFormatted("fHsl: Wrong number of parameters. Expecting 1, found %d", machine.ArgCount()),
                      __LINE__);
        return false;
    }
    if (machine.ArgSize(0) != 4)
    {
        ReportFailure("fHsl: Parameter not a Color() value", __LINE__);
        return false;
    }
    const float* hsla = machine.Arg(0);
    VT51::TColor color;
    // The fourth float is the alpha and goes along with the three being converted.
    color.FromHSL(hsla[0], hsla[1], hsla[2], hsla[3]);
    const float out[4] = {color.r, color.g, color.b, color.a};
    return machine.Push(out, 4);
}

int FAlpha::GetReturnSize(int, const uint8_t*)
{
    return 4;
}

bool FAlpha::Process(TParticleState&, TParticleMachineState& machine)
{
    // A missing argument counts as size 0, so one test turns away both no colour and one with
    // fewer than three floats.
    const int s = machine.ArgCount() >= 1 ? machine.ArgSize(0) : 0;
    if (s < 3)
        return false;
    const float* rgb = machine.Arg(0);
    float alpha;
    // Compares all floats on hand with those of the colour. A colour of 3 floats followed by 0.5
    // makes 4 > 3, and float 3 is the new alpha; after a colour of 4 floats it is float 4.
    if (machine.ArgFloatCount() > s)
        alpha = machine.ArgFloat(0, s); // the value that follows the colour
    else
        alpha = s >= 4 ? rgb[3] : 1.0f; // nothing follows: the colour keeps its own alpha
    const float out[4] = {rgb[0], rgb[1], rgb[2], alpha};
    return machine.Push(out, 4);
}

// --- components ---

int FVIndex::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FVIndex::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2)
        return false;
    // Script indices start at 1: index 2 of (5, 7, 9) gives i = 1 and the value 7. Index 0 wraps
    // to the largest unsigned number, so the single comparison below refuses it too.
    const uint32_t i = oxParticleToUnsigned(machine.ArgFloat(1, 0)) - 1u;
    if (i >= machine.ArgSize(0))
        return false;
    const float value = machine.Arg(0)[i];
    return machine.Push(&value, 1);
}

int FIndex::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

// Reads one float of a record member or of a data source. The sign of the first argument decides:
// negative names a source, anything else is an offset in floats into the particle's record. The
// second argument is the index, counted from 1.
bool FIndex::Process(TParticleState& particle, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2 || machine.ArgSize(0) != 1 || machine.ArgSize(1) != 1)
        return false;
    // Both arguments are copied out, because a source's value is later pushed over their place.
    const float target = machine.Arg(0)[0];
    const uint32_t k = oxParticleToUnsigned(machine.Arg(1)[0]);
    if (target < 0.0f)
    {
        VT51::TParticleFunction* source = machine.GetDataSource(oxParticleToInt(target));
        if (!source)
            return REFUSE(machine, "Unknown particle data source");
        // The size the source announces without arguments; an index of 0 wraps in k - 1u and fails
        // the test as well.
        const uint32_t size = uint32_t(std::max(0, source->GetReturnSize(0, nullptr)));
        if (k - 1u >= size)
        {
            ReportFailure(
                str::getFormatted("Out of range parameter index [%d] when indexing %s", int(k), source->mName),
                __LINE__);
            return false;
        }
        // The source is to run as if it stood here alone, so its value starts where the arguments
        // did.
        machine.mTop = machine.mBase; // the two arguments are dropped
        float value = 0.0f;
        // A source that fails, or leaves nothing on the stack, yields 0 instead of stopping this
        // instruction.
        if (source->Process(particle, machine) && machine.mTop > 0)
        {
            // Makes the topmost value the sole argument, so that Arg(0) and ArgSize(0) describe
            // what the source pushed.
            machine.mBase = uint8_t(machine.mTop - 1);
            machine.mArgCount = 1;
            // Checked again against the size really pushed, which may be smaller than the
            // announced one; the value then stays 0.
            if (k - 1u < machine.ArgSize(0))
                value = machine.Arg(0)[k - 1u];
            machine.mTop = machine.mBase; // the source's value is dropped
        }
        // The source has had its turn; this is the running instruction again for the push.
        machine.mRunning = this;
        return machine.Push(&value, 1);
    }
    // Offset 3 with index 2 gives j = 3 + 2 - 1 = 4, the fifth float of the record. The test below
    // holds j within the record's total.
    const uint32_t j = uint32_t(uint8_t(oxParticleToInt(target))) + k - 1u;
    if (j >= uint32_t(particle.mParams.GetTotalFloats()))
    {
        ReportFailure(str::getFormatted("Out of range parameter index [%d]", int(k)), __LINE__);
        return false;
    }
    return machine.Push(particle.mParams.GetValues() + j, 1);
}

int FNewIndex::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FNewIndex::Process(TParticleState& particle, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 3 || machine.ArgSize(0) != 1 || machine.ArgSize(1) != 1 || machine.ArgSize(2) != 1)
        return false;
    const int32_t offset = oxParticleToInt(machine.Arg(0)[0]);
    // A negative offset names a data source, which can be read but not written.
    if (offset < 0)
        return false;
    // The same reckoning as in FIndex, so a write and a read with equal arguments meet the same
    // float.
    const uint32_t j = uint32_t(uint8_t(offset)) + oxParticleToUnsigned(machine.Arg(1)[0]) - 1u;
    if (j >= uint32_t(particle.mParams.GetTotalFloats()))
        return REFUSE(machine, "Particle component written outside the record");
    const float value = machine.Arg(2)[0];
    // Goes straight into the record, so instructions that run later for this particle see the new
    // value.
    particle.mParams.GetValues()[j] = value;
    // The written value is also the result, matching the announced size of 1.
    return machine.Push(&value, 1);
}

// --- comparisons ---

int FLt::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FLt::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2 || machine.ArgSize(0) != 1 || machine.ArgSize(1) != 1)
        return false;
    // Truth is passed on as 1 or 0, a number like any other value on the machine. A comparison
    // with NaN gives 0.
    const float result = machine.Arg(0)[0] < machine.Arg(1)[0] ? 1.0f : 0.0f;
    return machine.Push(&result, 1);
}

int FLe::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

bool FLe::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 2 || machine.ArgSize(0) != 1 || machine.ArgSize(1) != 1)
        return false;
    // Differs from FLt for equal values, which give 1 here.
    const float result = machine.Arg(0)[0] <= machine.Arg(1)[0] ? 1.0f : 0.0f;
    return machine.Push(&result, 1);
}

// --- randomness and choices ---

int FRange::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FRange::Process(TParticleState&, TParticleMachineState& machine)
{
    // Both ends need the same size, as each component is paired with its counterpart.
    if (machine.ArgCount() != 2 || machine.ArgSize(0) != machine.ArgSize(1))
        return false;
    // Each component draws its own random number, so a vector result falls anywhere in the box
    // between the ends, not just on the line joining them. From 10 to 20 a draw of 0.25 gives
    // 12.5.
    return Componentwise(machine, [&machine](float low, int i, int s) {
        return low + RandomUnit() * (machine.ArgFloat(0, s + i) - low);
    });
}

int FPick::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    // The choice is not known when compiling, so the first value's size stands for all; the values
    // should be of equal size.
    return SizeOf(argCount, argSizes, 0);
}

bool FPick::Process(TParticleState&, TParticleMachineState& machine)
{
    const int n = machine.ArgCount();
    // Without this test the range below would run from 0 to -1.
    if (n < 1)
        return REFUSE(machine, "fPick without values");
    return PushArgument(machine, RandomRange(0, n - 1));
}

int FSelect::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    return SizeOf(argCount, argSizes, 0);
}

bool FSelect::Process(TParticleState&, TParticleMachineState& machine)
{
    const int n = machine.ArgCount();
    if (n < 1)
        return REFUSE(machine, "fSelect without a selector");
    // The selector counts from 0 and the values start at argument 1: with n = 4 there are three
    // values, and selector 2 picks argument 3.
    const uint32_t selected = oxParticleToUnsigned(machine.ArgFloat(0, 0));
    if (selected >= uint32_t(n - 1))
        return REFUSE(machine, "fSelect selector beyond its values");
    return PushArgument(machine, int(selected) + 1);
}

int FFade::GetReturnSize(int argCount, const uint8_t* argSizes)
{
    // Argument 0 is the position in the fade; the first value is argument 1.
    return SizeOf(argCount, argSizes, 1);
}

// Fades through a row of values. The arguments are the position x, then values and durations in
// turn: x, value, duration, value and so on, ending with either. Positions past the end hold the
// last value.
bool FFade::Process(TParticleState&, TParticleMachineState& machine)
{
    const int n = machine.ArgCount();
    if (n < 2)
        return false;
    const int c = machine.ArgSize(1);
    if (c > kMaxResult)
        return REFUSE(machine, "fFade value larger than 4 floats");
    float x = machine.ArgFloat(0, 0);
    if (x < 0.0f)
        x = 0.0f;
    // i is the argument index of the current value, with its duration at i + 1; values sit at odd
    // indices, hence the steps of 2.
    int i = 1;
    float duration = 0.0f;
    bool between = false;
    while (i + 1 < n)
    {
        duration = machine.ArgFloat(i + 1, 0);
        if (x < duration)
        {
            between = true;
            break;
        }
        // x becomes the time spent in the next section. For x = 1.5 and the row 0, 1, 10, 2, 20,
        // the first duration 1 is used up, leaving x = 0.5 and i = 3.
        x -= duration;
        i += 2;
    }
    if (i >= n)
        i -= 2; // past the last duration with no value after it: hold the last value
    float out[kMaxResult];
    // The second test makes sure a value exists at i + 2. In a row that ends with a duration, the
    // last value has nothing to fade to and is held.
    if (between && i < n - 2)
    {
        // duration > x >= 0 here, so the division is safe.
        const float t = x / duration;
        // Continuing the example, t = 0.5 / 2 = 0.25, and between 10 and 20 the result is 10 +
        // 0.25 * 10 = 12.5.
        for (int j = 0; j < c; ++j)
        {
            const float from = machine.ArgFloat(i, j);
            out[j] = from + t * (machine.ArgFloat(i + 2, j) - from);
        }
    }
    else
    {
        for (int j = 0; j < c; ++j)
            out[j] = machine.ArgFloat(i, j);
    }
    return machine.Push(out, uint8_t(c));
}

int TParticleCycle::GetReturnSize(int, const uint8_t*)
{
    return 1;
}

// Steps from one end towards the other, one step each time the instruction runs. mStep belongs to
// the instruction and not to the particle, so all particles that run it advance the same cycle.
// Only the first component of each end is used.
bool TParticleCycle::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() != 3 || machine.ArgSize(0) != machine.ArgSize(1))
        return false;
    // The length is the float right after the two ends.
    const float length = machine.ArgFloat(0, machine.ArgSize(0) + machine.ArgSize(1));
    const float from = machine.ArgFloat(0, 0);
    const float to = machine.ArgFloat(1, 0);
    const float value = from + Fraction(mStep, length) * (to - from);
    ++mStep;
    // Restarts after length runs: with length 4 the steps are 0, 1, 2, 3, 0. A length of zero or
    // less stays at step 0.
    if (length <= float(mStep))
        mStep = 0;
    return machine.Push(&value, 1);
}

float FOpenCycle::Fraction(uint32_t k, float length) const
{
    // Never reaches the far end: length 4 gives 0, 0.25, 0.5, 0.75.
    return length > 0.0f ? float(k) / length : 0.0f;
}

float FClosedCycle::Fraction(uint32_t k, float length) const
{
    // Includes the far end: length 4 gives 0, 1/3, 2/3, 1. A length of 1 would divide by zero, so
    // it stays at the start.
    return length > 1.0f ? float(k) / (length - 1.0f) : 0.0f;
}

// --- 2D ---

int F2dRadius::GetReturnSize(int, const uint8_t*)
{
    return 2;
}

bool F2dRadius::Process(TParticleState&, TParticleMachineState& machine)
{
    const int n = machine.ArgCount();
    if (n < 1 || n > 2 || machine.ArgSize(0) != 1 || (n == 2 && machine.ArgSize(1) != 2))
        return false;
    // A second argument is accepted (and read by the compile step) but does not change the point.
    const float radius = machine.Arg(0)[0];
    // A random angle over the full circle in radians; the point lies on the circle of that radius,
    // not inside it.
    const float angle = RandomUnit() * 2.0f * 3.1415927f;
    const float out[2] = {radius * std::cos(angle), radius * std::sin(angle)};
    return machine.Push(out, 2);
}

int F2dRotation::GetReturnSize(int, const uint8_t*)
{
    return 2;
}

bool F2dRotation::Process(TParticleState&, TParticleMachineState& machine)
{
    if (machine.ArgCount() < 1 || machine.ArgSize(0) != 1)
        return false;
    const float angle = machine.Arg(0)[0];
    // The unit vector for an angle in radians: 0 gives (1, 0).
    const float out[2] = {std::cos(angle), std::sin(angle)};
    return machine.Push(out, 2);
}

// --- debugging ---

int FDebug::GetReturnSize(int, const uint8_t*)
{
    // Process pushes nothing, so an enclosing command gets no floats from it.
    return 0;
}

bool FDebug::Process(TParticleState&, TParticleMachineState& machine)
{
    str text;
    // Writes one bracketed group per argument, its floats separated by commas, so the sizes can be
    // read off the message.
    for (int arg = 0; arg < machine.ArgCount(); ++arg)
    {
        text += "(";
        for (int i = 0; i < machine.ArgSize(arg); ++i)
        {
            if (i > 0)
                text += ",";
            text += str::getFormatted("%f", machine.Arg(arg)[i]);
        }
        text += ") ";
    }
    VT51::TLuaParticleSystem::mFailureHandler->Status(str::getFormatted("Particle Values: %s", text));
    return true;
}

// --- reading the record and the data sources ---

bool FGetParticleParam::Process(TParticleState& particle, TParticleMachineState& machine)
{
    // An offset of zero or more is a member of the particle's record; a negative one names a data
    // source, as in FIndex.
    if (mOffset >= 0)
        return PushMember(particle, machine);
    VT51::TParticleFunction* source = machine.GetDataSource(mOffset);
    if (!source)
        return REFUSE(machine, "Unknown particle data source");
    // What the source pushes is left in place as this instruction's own result, and its failure is
    // passed on.
    const bool ok = source->Process(particle, machine);
    machine.mRunning = this;
    return ok;
}
