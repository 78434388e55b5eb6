// The particle machine: value storage, the stack and the stream runner.
#include "ox/oxos.h"
#include "ox/particles.h"
#include "core/particles/particle_functions.h"
#include "core/particles/particle_util.h"

namespace VT51 {

// The arrays belong to the caller. Passing sizes back as the source tells ResetPartial that they
// are already in place, so it only builds the offsets.
TParamSet::TParamSet(float* values, uint8_t* sizes, uint32_t capacity)
    : mValues(values), mSizes(sizes), mCount(0), mCapacity(capacity)
{
    mOffsets[0] = 0;
    const int n = capacity > uint32_t(kMaxEntries) ? kMaxEntries : int(capacity);
    ResetPartial(0, sizes, n);
}

// Replaces the entries from position on and drops those after the new ones. Offsets are running
// sums: sizes 2, 1, 4 from position 0 give 0, 2, 3, 7. A later call at position 1 with the single
// size 3 gives 0, 2, 5 and a count of 2. The offset at position must already be valid.
bool TParamSet::ResetPartial(int position, const uint8_t* sizes, int n)
{
    if (position < 0 || n < 0 || position + n > kMaxEntries)
        return false;
    if (sizes != mSizes && n > 0)
        std::memcpy(mSizes + position, sizes, size_t(n));
    for (int k = position; k < position + n; ++k)
        mOffsets[k + 1] = mOffsets[k] + mSizes[k];
    mCount = position + n;
    return true;
}

TParticleStack::TParticleStack() : mValues{}, mSizes{}, mSet(mValues, mSizes, 0) {}

TParticleMachineState::TParticleMachineState(TLuaParticleSystem* system, TParticleStack* stack)
    : mSystem(system), mStack(&stack->mSet)
{
}

// Names the limit that stops a push of n floats. With 1018 floats below mBase, 2 more still fit
// and 3 are refused.
bool TParticleMachineState::RefuseFullStack(uint8_t n)
{
    if (mBase >= TParamSet::kMaxEntries)
        return Refuse("Particle stack full: more than 255 values", __LINE__, __FILE__);
    if (mStack->GetOffset(mBase) + int32_t(n) > TParticleStack::kMaxFloats)
        return Refuse("Particle stack full: more than 1020 floats", __LINE__, __FILE__);
    return false;
}

TParticleFunction* TParticleMachineState::GetDataSource(int identifier) const
{
    return mSystem ? mSystem->GetDataSource(identifier) : nullptr;
}

// Returns false so that callers can return it directly. The flag stays set on the instruction, so
// one that fails for every particle is reported once.
bool TParticleMachineState::Refuse(const char* message, int line, const char* file)
{
    if (mRunning && !mRunning->mLimitReported)
    {
        mRunning->mLimitReported = true;
        TLuaParticleSystem::mFailureHandler->Failure(
            str::getFormatted("%s (%s)", str(message), str(mRunning->GetTypeName())), line, oxParticleFileName(file));
    }
    return false;
}

void TFailure::Failure(const str& message, int line, const char* file)
{
    oxWriteDbg(str::getFormatted("%s(%d): %s", str(file), line, message));
}

void TFailure::Status(const str& message)
{
    oxWriteDbg(message);
}

// Runs the stream as a stack machine in which results take the place of the arguments. With mTop
// at 5, a two-argument instruction gets mBase 3, and its single result leaves both at 4.
bool oxRunParticleStream(const std::vector<PInstruction>& stream, TParticleState& particle,
                         TParticleMachineState& machine)
{
    machine.mBase = 0;
    machine.mTop = 0;
    machine.mArgCount = 0;
    for (const PInstruction& instruction : stream)
    {
        TParticleFunction* function = instruction.mFunction.get();
        machine.mRunning = function;
        const uint8_t count = instruction.mArgCount;
        if (machine.mTop < count)
        {
            // An argument compiled to nothing (or failed earlier): the values are not there.
            return machine.Refuse("Particle instruction is missing arguments", __LINE__, __FILE__);
        }
        machine.mArgCount = count;
        // The check above keeps this from wrapping: 1 - 2 would become 255.
        machine.mBase = uint8_t(machine.mTop - count);
        bool ok;
        // The common kinds skip the virtual call. The casts are unchecked, so a class may set
        // kConstant or kMember only if it is the type cast to here. A data source keeps the
        // default kind and goes through Process.
        switch (function->mRun)
        {
        case TParticleFunction::ERun::kConstant: {
            const auto* constant = static_cast<const TParticleConstant*>(function);
            ok = machine.Push(constant->mValues, constant->mCount);
            break;
        }
        case TParticleFunction::ERun::kMember:
            ok = static_cast<const FGetParticleParam*>(function)->PushMember(particle, machine);
            break;
        case TParticleFunction::ERun::kAssign: ok = FAssign::Assign(particle, machine); break;
        default: ok = function->Process(particle, machine);
        }
        // The rest of the stream is skipped for this particle, but members already assigned keep
        // their new values.
        if (!ok)
            return false;
        machine.mTop = machine.mBase;
    }
    return true;
}

} // namespace VT51
