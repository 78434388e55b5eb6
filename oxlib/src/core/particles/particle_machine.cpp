// The particle machine: value storage, the stack and the stream runner.
#include <cstring>

#include "ox/oxos.h"
#include "ox/particles.h"
#include "core/particles/particle_util.h"

namespace VT51 {

TParamSet::TParamSet(float* values, uint8_t* sizes, uint32_t capacity)
    : mValues(values), mSizes(sizes), mCount(0), mCapacity(capacity)
{
    mOffsets[0] = 0;
    const int n = capacity > uint32_t(kMaxEntries) ? kMaxEntries : int(capacity);
    ResetPartial(0, sizes, n);
}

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

bool TParticleMachineState::Push(const float* values, uint8_t n)
{
    if (mBase >= TParamSet::kMaxEntries)
        return Refuse("Particle stack full: more than 255 values", __LINE__, __FILE__);
    const int32_t start = mStack->GetOffset(mBase);
    if (start + int32_t(n) > TParticleStack::kMaxFloats)
        return Refuse("Particle stack full: more than 1020 floats", __LINE__, __FILE__);
    float* dest = mStack->GetValues() + start;
    mStack->ResetPartial(mBase, &n, 1);
    // The result may be one of the arguments it replaces (fPick, fSelect): the areas can overlap.
    if (n > 0 && values)
        std::memmove(dest, values, sizeof(float) * n);
    else if (n > 0)
        std::memset(dest, 0, sizeof(float) * n);
    ++mBase;
    mTop = mBase;
    return true;
}

TParticleFunction* TParticleMachineState::GetDataSource(int identifier) const
{
    return mSystem ? mSystem->GetDataSource(identifier) : nullptr;
}

float TParticleMachineState::ArgFloat(int arg, int j) const
{
    if (arg < 0 || arg >= mArgCount || j < 0)
        return 0.0f;
    const int32_t index = mStack->GetOffset(mBase + arg) + j;
    return index < mStack->GetOffset(mBase + mArgCount) ? mStack->GetValues()[index] : 0.0f;
}

bool TParticleMachineState::Refuse(const char* message, int line, const char* file)
{
    if (mRunning && !mRunning->mLimitReported) {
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

bool oxRunParticleStream(const std::vector<PInstruction>& stream, TParticleState& particle,
                         TParticleMachineState& machine)
{
    machine.mBase = 0;
    machine.mTop = 0;
    machine.mArgCount = 0;
    for (const PInstruction& instruction : stream) {
        TParticleFunction* function = instruction.mFunction.get();
        machine.mRunning = function;
        const uint8_t count = instruction.mArgCount;
        if (machine.mTop < count) {
            // An argument compiled to nothing (or failed earlier): the values are not there.
            return machine.Refuse("Particle instruction is missing arguments", __LINE__, __FILE__);
        }
        machine.mArgCount = count;
        machine.mBase = uint8_t(machine.mTop - count);
        if (!function->Process(particle, machine))
            return false;
        machine.mTop = machine.mBase;
    }
    return true;
}

} // namespace VT51
