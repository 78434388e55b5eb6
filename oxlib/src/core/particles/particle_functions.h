// The instruction set of the particle machine: one class per instruction. Scripts name them through
// the system's class names ("add", "fFade", ...); FPush and FGetParticleParam are made only by the
// compile step. Every instruction reads its arguments through the machine state and stays within
// the particle's record and the stack whatever the arguments are.
#pragma once

#include "core/particles/particle_util.h"
#include "ox/particles.h"

#define OX_PARTICLE_FUNCTION(TClass)                                                                     \
    class TClass : public ::VT51::TParticleFunction                                                      \
    {                                                                                                    \
        OX_DYNAMIC_CLASS(TClass, ::VT51::TParticleFunction)                                              \
        int GetReturnSize(int argCount, const uint8_t* argSizes) override;                               \
        bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override; \
    };

OX_PARTICLE_FUNCTION(FTimeScale)
OX_PARTICLE_FUNCTION(FExpire)
OX_PARTICLE_FUNCTION(FAge)
OX_PARTICLE_FUNCTION(FVec)
OX_PARTICLE_FUNCTION(FAdd)
OX_PARTICLE_FUNCTION(FSub)
OX_PARTICLE_FUNCTION(FMul)
OX_PARTICLE_FUNCTION(FDiv)
OX_PARTICLE_FUNCTION(FUnm)
OX_PARTICLE_FUNCTION(FHSL)
OX_PARTICLE_FUNCTION(FDistance)
OX_PARTICLE_FUNCTION(FDebug)
OX_PARTICLE_FUNCTION(FAlpha)
OX_PARTICLE_FUNCTION(FVIndex)
OX_PARTICLE_FUNCTION(FIndex)
OX_PARTICLE_FUNCTION(FNewIndex)
OX_PARTICLE_FUNCTION(FLt)
OX_PARTICLE_FUNCTION(FLe)
OX_PARTICLE_FUNCTION(FRange)
OX_PARTICLE_FUNCTION(FPick)
OX_PARTICLE_FUNCTION(FSelect)
OX_PARTICLE_FUNCTION(FFade)
OX_PARTICLE_FUNCTION(F2dRadius)
OX_PARTICLE_FUNCTION(F2dRotation)

#undef OX_PARTICLE_FUNCTION

// A cycle through the steps from a start value to an end value, one step per evaluation, shared by
// every particle that reaches it (consecutive particles take consecutive steps).
class TParticleCycle : public ::VT51::TParticleFunction
{
public:
    int GetReturnSize(int argCount, const uint8_t* argSizes) override;
    bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override;

    uint32_t mStep = 0;

protected:
    // The fraction of the way at step k of a cycle of length L; 0 where L leaves no room for a step.
    virtual float Fraction(uint32_t k, float length) const = 0;
};

// k / L: the cycle starts again before it reaches the end value.
class FOpenCycle : public TParticleCycle
{
    OX_DYNAMIC_CLASS(FOpenCycle, TParticleCycle)

protected:
    float Fraction(uint32_t k, float length) const override;
};

// k / (L - 1): the last step of a cycle reaches the end value.
class FClosedCycle : public TParticleCycle
{
    OX_DYNAMIC_CLASS(FClosedCycle, TParticleCycle)

protected:
    float Fraction(uint32_t k, float length) const override;
};

// Writes the value (argument 0) into the record at the offset argument 1 names; argument 2 is the
// member's size as compiled. Pushes nothing.
class FAssign : public ::VT51::TParticleFunction
{
    OX_DYNAMIC_CLASS(FAssign, ::VT51::TParticleFunction)

public:
    FAssign() { mRun = ERun::kAssign; }
    int GetReturnSize(int argCount, const uint8_t* argSizes) override;
    bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override
    {
        return Assign(particle, machine);
    }
    static bool Assign(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine);
};

// A constant: a float or a vector of 2 to 4 floats.
class TParticleConstant : public ::VT51::TParticleFunction
{
public:
    TParticleConstant(const float* values, uint8_t count) : mCount(count)
    {
        for (int i = 0; i < count; ++i)
            mValues[i] = values[i];
        mRun = ERun::kConstant;
    }
    int GetReturnSize(int, const uint8_t*) override { return mCount; }
    bool Process(::VT51::TParticleState&, ::VT51::TParticleMachineState& machine) override
    {
        return machine.Push(mValues, mCount);
    }
    float mValues[4] = {};
    uint8_t mCount;
};

template <int N>
class FPush : public TParticleConstant
{
    static_assert(N >= 1 && N <= 4, "a constant holds 1 to 4 floats");

public:
    explicit FPush(const float* values) : TParticleConstant(values, N) {}
};

// Reads a member of the record (offset 0 or more) or runs a data source (negative identifier).
class FGetParticleParam : public ::VT51::TParticleFunction
{
public:
    FGetParticleParam(int16_t offset, uint8_t size) : mOffset(offset), mSize(size)
    {
        if (offset >= 0)
            mRun = ERun::kMember;
    }
    int GetReturnSize(int, const uint8_t*) override { return mSize; }
    bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override;
    // Pushes the member (mOffset 0 or more).
    bool PushMember(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) const;

    int16_t mOffset;
    uint8_t mSize;
};

// The bodies the stream runner inlines (ERun): they refuse with this file's name and line.
inline bool FAssign::Assign(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine)
{
    if (machine.ArgCount() != 3)
        return false;
    const int32_t offset = ::VT51::oxParticleToInt(machine.ArgFloat(1, 0));
    if (offset < 0)
        return false; // a data source cannot be written
    const int size = machine.ArgSize(0);
    if (int64_t(offset) + size > particle.mParams.GetTotalFloats())
        return machine.Refuse("Particle value written past the end of the record", __LINE__, __FILE__);
    float* dest = particle.mParams.GetValues() + offset;
    const float* value = machine.Arg(0);
    for (int i = 0; i < size; ++i)
        dest[i] = value[i];
    return true;
}

inline bool FGetParticleParam::PushMember(::VT51::TParticleState& particle,
                                          ::VT51::TParticleMachineState& machine) const
{
    const int start = uint8_t(mOffset);
    if (start + int(mSize) > particle.mParams.GetTotalFloats())
        return machine.Refuse("Particle member read past the end of the record", __LINE__, __FILE__);
    return machine.Push(particle.mParams.GetValues() + start, mSize);
}
