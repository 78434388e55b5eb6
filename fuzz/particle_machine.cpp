// Arbitrary instruction streams run over particle records of arbitrary layout: every instruction,
// constant, member read and data source with any argument count. Records are allocated at their
// exact size, so a read or write past a record is caught.
//
// Input: byte 0 = number of members (1-32), then one size byte per member (0-15), then
// instructions of 2 bytes each (kind, argument count), a constant taking 4 more floats' worth of
// bytes and a member read 3 more bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "core/particles/particle_functions.h"
#include "ox/particles.h"

namespace {

using namespace VT51;

class TLocus : public TParticleFunction
{
public:
    int GetReturnSize(int, const uint8_t*) override { return 2; }
    bool Process(TParticleState&, TParticleMachineState& machine) override { return machine.Push(mValue, 2); }
    float mValue[2] = {400, 300};
};

template <class F>
std::shared_ptr<TParticleFunction> Make()
{
    return std::make_shared<F>();
}

using TMaker = std::shared_ptr<TParticleFunction> (*)();
const TMaker kInstructions[] = {
    Make<FAssign>,    Make<FTimeScale>,   Make<FExpire>, Make<FAge>,      Make<FVec>,      Make<FAdd>,
    Make<FSub>,       Make<FMul>,         Make<FDiv>,    Make<FUnm>,      Make<FHSL>,      Make<FDistance>,
    Make<FAlpha>,     Make<FVIndex>,      Make<FIndex>,  Make<FNewIndex>, Make<FLt>,       Make<FLe>,
    Make<FRange>,     Make<FPick>,        Make<FSelect>, Make<FFade>,     Make<F2dRadius>, Make<F2dRotation>,
    Make<FOpenCycle>, Make<FClosedCycle>,
};
constexpr int kInstructionKinds = int(sizeof kInstructions / sizeof kInstructions[0]);

struct TReader
{
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    float Float()
    {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits = bits << 8 | Byte();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Mostly small values, so indices and offsets hit the interesting range.
        return (bits & 0x80000000u) ? f : float(int8_t(bits & 0xFF));
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    static TLuaParticleSystem* sSystem = [] {
        auto* system = new TLuaParticleSystem(nullptr);
        static TLocus locus;
        system->RegisterDataSource("dLocus", &locus);
        return system;
    }();
    TReader in{data, size};
    const int members = 1 + in.Byte() % 32;
    std::vector<uint8_t> sizes;
    int total = 0;
    for (int i = 0; i < members; ++i)
    {
        sizes.push_back(in.Byte() % 16);
        total += sizes.back();
    }

    std::vector<PInstruction> stream;
    while (in.More() && stream.size() < 600)
    {
        const uint8_t kind = in.Byte();
        PInstruction instruction;
        instruction.mArgCount = in.Byte();
        const int choice = kind % (kInstructionKinds + 6);
        if (choice < kInstructionKinds)
        {
            instruction.mFunction = kInstructions[choice]();
        }
        else if (choice < kInstructionKinds + 4)
        {
            float values[4];
            for (float& v : values)
                v = in.Float();
            const int n = choice - kInstructionKinds + 1;
            instruction.mFunction = n == 1   ? std::shared_ptr<TParticleFunction>(std::make_shared<FPush<1>>(values))
                                    : n == 2 ? std::shared_ptr<TParticleFunction>(std::make_shared<FPush<2>>(values))
                                    : n == 3 ? std::shared_ptr<TParticleFunction>(std::make_shared<FPush<3>>(values))
                                             : std::shared_ptr<TParticleFunction>(std::make_shared<FPush<4>>(values));
            instruction.mArgCount = 0;
        }
        else
        {
            const int16_t offset = int16_t(int8_t(in.Byte()));
            instruction.mFunction = std::make_shared<FGetParticleParam>(offset, in.Byte());
            instruction.mArgCount = 0;
        }
        stream.push_back(std::move(instruction));
    }

    // Two records at their exact size: one spawned (elapsed 0), one animated.
    for (uint32_t elapsed : {0u, 33u})
    {
        std::unique_ptr<float[]> record(new float[size_t(total > 0 ? total : 1)]());
        TParticleStack stack;
        TParticleMachineState machine(sSystem, &stack);
        TParticleState particle(record.get(), sizes.data(), uint32_t(sizes.size()), elapsed);
        oxRunParticleStream(stream, particle, machine);
        if (machine.mTop > TParamSet::kMaxEntries || stack.mSet.GetOffset(machine.mTop) > TParticleStack::kMaxFloats)
            std::abort();
    }
    return 0;
}
