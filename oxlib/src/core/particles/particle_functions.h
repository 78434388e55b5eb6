// The instruction set of the particle machine: one class per instruction. Scripts name them through
// the system's class names ("add", "fFade", ...); FPush and FGetParticleParam are made only by the
// compile step. Every instruction reads its arguments through the machine state and stays within
// the particle's record and the stack whatever the arguments are.
#pragma once

#include "ox/particles.h"

#define OX_PARTICLE_FUNCTION(TClass)                                                                 \
    class TClass : public ::VT51::TParticleFunction {                                                \
        OX_DYNAMIC_CLASS(TClass, ::VT51::TParticleFunction)                                          \
        int GetReturnSize(int argCount, const uint8_t* argSizes) override;                           \
        bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override; \
    };

OX_PARTICLE_FUNCTION(FAssign)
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
class TParticleCycle : public ::VT51::TParticleFunction {
public:
    int GetReturnSize(int argCount, const uint8_t* argSizes) override;
    bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override;

    uint32_t mStep = 0;

protected:
    // The fraction of the way at step k of a cycle of length L; 0 where L leaves no room for a step.
    virtual float Fraction(uint32_t k, float length) const = 0;
};

// k / L: the cycle starts again before it reaches the end value.
class FOpenCycle : public TParticleCycle {
    OX_DYNAMIC_CLASS(FOpenCycle, TParticleCycle)

protected:
    float Fraction(uint32_t k, float length) const override;
};

// k / (L - 1): the last step of a cycle reaches the end value.
class FClosedCycle : public TParticleCycle {
    OX_DYNAMIC_CLASS(FClosedCycle, TParticleCycle)

protected:
    float Fraction(uint32_t k, float length) const override;
};

// A constant: a float or a vector of 2 to 4 floats.
template <int N>
class FPush : public ::VT51::TParticleFunction {
public:
    explicit FPush(const float* values)
    {
        for (int i = 0; i < N; ++i)
            mValues[i] = values[i];
    }
    int GetReturnSize(int, const uint8_t*) override { return N; }
    bool Process(::VT51::TParticleState&, ::VT51::TParticleMachineState& machine) override
    {
        return machine.Push(mValues, N);
    }
    float mValues[N];
};

// Reads a member of the record (offset 0 or more) or runs a data source (negative identifier).
class FGetParticleParam : public ::VT51::TParticleFunction {
public:
    FGetParticleParam(int16_t offset, uint8_t size) : mOffset(offset), mSize(size) {}
    int GetReturnSize(int, const uint8_t*) override { return mSize; }
    bool Process(::VT51::TParticleState& particle, ::VT51::TParticleMachineState& machine) override;

    int16_t mOffset;
    uint8_t mSize;
};
