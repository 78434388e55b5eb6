// TLuaParticleSystem: construction, members, spawning, animating, loading, the shared state and the
// data sources.
#include <cmath>
#include <fstream>
#include <sstream>

#include "support/alloc_counter.h"
#include "core/particles/particle_lua.h"
#include "ox/file.h"
#include "particle_fixture.h"
#include "support/debug_capture.h"

using namespace VT51;
using namespace VT51::test;

namespace {

// Runs particle systems without drawing them: Lua sets up members, streams and the pool, then
// CreateParticles, ProcessParticles or Update moves the system on. Results are read back as floats
// of the newest record, as Lua globals, or as captured debug text where a refusal is expected. In
// most scripts the order matters: members are allocated before SetNumParticles, since that call
// fixes the size of the records. Data sources are registered before the script that names them.
class ParticleSystem : public ParticleTest
{
};

// A renderer that counts its instances and draws nothing.
class TCountingRenderer : public T2dParticleRenderer
{
public:
    // Counts the living instances, so a renderer deleted by a system that does not own it shows as
    // a fall in the number.
    static int sAlive;
    TCountingRenderer() { ++sAlive; }
    ~TCountingRenderer() override { --sAlive; }
};
int TCountingRenderer::sAlive = 0;

// A data source of two floats.
class TPointSource : public TParticleFunction
{
public:
    // The size in floats. It must match the count pushed by Process, and it is also the limit for
    // indexing the source from Lua.
    int GetReturnSize(int, const uint8_t*) override { return 2; }
    // The values are read each time the stream runs, so a test can change mValue after registering
    // the source.
    bool Process(TParticleState&, TParticleMachineState& machine) override { return machine.Push(mValue, 2); }
    float mValue[2] = {400, 300};
};

TEST_F(ParticleSystem, OwnsOnlyTheRendererItMade)
{
    // The counter is static, so the checks compare with its value before the test instead of with
    // a fixed number.
    const int before = T2dParticleRenderer::mParticleSystems;
    {
        TLuaParticleSystem system(nullptr);
        EXPECT_NE(dynamic_cast<T2dParticleRenderer*>(system.GetRenderer()), nullptr);
        EXPECT_EQ(T2dParticleRenderer::mParticleSystems, before + 1);
    }
    EXPECT_EQ(T2dParticleRenderer::mParticleSystems, before);

    TCountingRenderer renderer;
    {
        TLuaParticleSystem system(&renderer);
    }
    // The system is gone but the renderer passed to it still lives; it belongs to the test and
    // ends with this scope.
    EXPECT_EQ(TCountingRenderer::sAlive, 1);
}

TEST_F(ParticleSystem, RecordsStartWithTheRenderersMembers)
{
    TLuaParticleSystem system(nullptr);
    EXPECT_EQ(system.GetFloatsPerParticle(), 10);
    // Position, up, scale, colour and frame add up to 2 + 2 + 1 + 4 + 1 = 10 floats. That puts
    // colour at offset 5 and the first member added by a script at offset 10.
    EXPECT_EQ(system.GetMemberSizes(), (std::vector<uint8_t>{2, 2, 1, 4, 1}));
    Lua(system, "pVelocity = Allocate(2)\ngOffset, gSize = GetParticleMemberParts(pVelocity)\n"
                "gColor = GetParticleMemberParts(pColor)");
    EXPECT_EQ(Number(system, "gOffset"), 10);
    EXPECT_EQ(Number(system, "gSize"), 2);
    EXPECT_EQ(Number(system, "gColor"), 5);
}

TEST_F(ParticleSystem, RecordsAndMemberListsStopAt255)
{
    Testing::TDebugCapture capture;
    TLuaParticleSystem system(nullptr);
    // 10 + 245 fills the record to exactly 255 floats, so even one more is refused. A negative
    // size is refused as well.
    Lua(system, "gBig = Allocate(245)\ngOver = Allocate(1)\ngNegative = Allocate(-1)");
    EXPECT_EQ(system.GetFloatsPerParticle(), 255);
    // Number gives NaN for nil, which compares equal to nothing, so the nil checks are turned into
    // 1 or 0 in Lua.
    Lua(system, "gOverIsNil = gOver == nil and 1 or 0\ngNegativeIsNil = gNegative == nil and 1 or 0");
    EXPECT_EQ(Number(system, "gOverIsNil"), 1);
    EXPECT_EQ(Number(system, "gNegativeIsNil"), 1);
    EXPECT_TRUE(capture.Contains("Allocate")) << capture.Text();

    TLuaParticleSystem members(nullptr);
    // Members of size 0 use no floats, so only the limit on the list can stop the loop: the five
    // built-in members and 250 of the 300 calls fit.
    Lua(members, "for i = 1, 300 do gLast = Allocate(0) end");
    EXPECT_EQ(members.GetMemberSizes().size(), 255u);
}

TEST_F(ParticleSystem, SpawningTakesWhatThePoolHoldsAndCarriesFractions)
{
    TLuaParticleSystem system(nullptr);
    system.CreateParticles(1); // no pool yet: not kept
    Lua(system, "SetNumParticles(10)");
    EXPECT_EQ(system.GetParticleCount(), 0u);
    EXPECT_EQ(system.GetPendingParticles(), 0.0f);

    Lua(system, "SetNumParticles(5)");
    system.CreateParticles(8);
    EXPECT_EQ(system.GetParticleCount(), 5u);
    EXPECT_EQ(system.GetPendingParticles(), 0.0f) << "the other three are forgotten";

    // Setting the number again starts an empty pool: the five particles from before are not in the
    // counts below.
    Lua(system, "SetNumParticles(10)");
    unsigned counts[3];
    for (unsigned& count : counts)
    {
        // The balance goes 0.5, which creates one particle and leaves -0.5; then 0, which creates
        // none; then 0.5 again, which creates the second.
        system.CreateParticles(0.5f);
        count = system.GetParticleCount();
    }
    EXPECT_EQ(counts[0], 1u);
    EXPECT_EQ(counts[1], 1u);
    EXPECT_EQ(counts[2], 2u);

    // With the old balance of -0.5 kept, 2.2 would come to 1.7 and create two particles instead of
    // three.
    ASSERT_TRUE(system.Load("SetNumParticles(10)")); // a new effect starts with no balance
    system.CreateParticles(2.2f);
    EXPECT_EQ(system.GetParticleCount(), 3u);
    // A fraction is rounded up and the excess is owed: three were created for 2.2, so the balance
    // is 2.2 - 3.
    EXPECT_NEAR(system.GetPendingParticles(), -0.8f, 1e-5f);

    // A NaN added to the balance would stay there for good. As it is ignored, -0.8 + 1 leaves 0.2,
    // which creates the fourth particle.
    system.CreateParticles(NAN); // ignored: the balance stays usable
    system.CreateParticles(1.0f);
    EXPECT_EQ(system.GetParticleCount(), 4u);
}

TEST_F(ParticleSystem, NewParticlesStartFromThePrototypeAndTheInitialisationStream)
{
    TLuaParticleSystem system(nullptr);
    Lua(system, "pVelocity = Allocate(2)\npVelocity:Init(Vec2(3, 4))\npScale:Init(2)\nSetNumParticles(2)");
    system.CreateParticles(1);
    // Position (0, 0), up (0, -1), scale 2, four times 1 for white and frame 0, then the velocity.
    // The scale shows that Init replaces the prototype's value of 1.
    const float expected[12] = {0, 0, 0, -1, 2, 1, 1, 1, 1, 0, 3, 4};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(Front(system, i), expected[i]) << i;
}

TEST_F(ParticleSystem, AnExpiringParticleFinishesItsStreamAndIsRemoved)
{
    TLuaParticleSystem system(nullptr);
    // The expiry test was added before the countdown, so it sees the life as the previous step
    // left it. Life 2 passes the first step and becomes 1; the second step finds 1 and expires the
    // particle.
    Lua(system, "pLife = Allocate(1)\npLife:Init(2)\n"
                "Anim(fExpire(fLessEqual(pLife, 1)))\n"
                "pLife:Anim(pLife - 1)\n"
                "SetNumParticles(4)");
    system.CreateParticles(2);
    system.ProcessParticles(16);
    EXPECT_EQ(system.GetParticleCount(), 2u);
    EXPECT_EQ(Front(system, 10), 1.0f);
    system.ProcessParticles(16); // expires, and the rest of the stream still runs
    EXPECT_EQ(system.GetParticleCount(), 0u);
    system.CreateParticles(1); // records come back from the free list
    EXPECT_EQ(system.GetParticleCount(), 1u);
    // The life is 2 again, not what an expired particle left behind: a reused record goes through
    // initialisation like a new one.
    EXPECT_EQ(Front(system, 10), 2.0f);
}

TEST_F(ParticleSystem, MembersAllocatedAfterThePoolAreOutsideItsRecords)
{
    // Writing them would pass the end of the records: the machine refuses instead.
    Testing::TDebugCapture capture;
    TLuaParticleSystem system(nullptr);
    // The pool is made while a record has 10 floats, so pLate, at offsets 10 to 17, lies wholly
    // behind it. Both its Init and its Anim must be refused.
    Lua(system, "SetNumParticles(3)\npLate = Allocate(8)\npLate:Init(Color(1, 2, 3, 4))\n"
                "pLate:Anim(pLate + Color(1, 1, 1, 1))");
    system.CreateParticles(3);
    system.ProcessParticles(10);
    // The refusal stops the write but not the spawning: all three particles exist.
    EXPECT_EQ(system.GetParticleCount(), 3u);
    EXPECT_TRUE(capture.Contains("past the end of the record")) << capture.Text();
}

TEST_F(ParticleSystem, UpdateRunsTheScriptThenAnimatesTheSpawnedParticles)
{
    TLuaParticleSystem system(nullptr);
    // Update gets seconds while the generator takes milliseconds, hence s * 1000. The timeout of
    // 0.25 is not reached in this single step, so Done is not called.
    ASSERT_TRUE(system.Load("pVelocity = Allocate(2)\n"
                            "pVelocity:Init(Vec2(10, 0))\n"
                            "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                            "SetNumParticles(8)\n"
                            "local gen = NewParticleGenerator()\n"
                            "local timeout = NewTimeout(0.25)\n"
                            "function Update(s)\n"
                            "  gSeconds = s\n"
                            "  if timeout(s) then if GetParticleCount() == 0 then Done() end return end\n"
                            "  CreateParticles(gen(10, s * 1000))\n"
                            "end"));
    // 100 ms at 10 per second makes exactly one particle. It is animated in the same call and
    // moves 10 x 0.1 = 1.
    system.Update(100);
    EXPECT_DOUBLE_EQ(Number(system, "gSeconds"), 0.1);
    ASSERT_EQ(system.GetParticleCount(), 1u);
    EXPECT_FLOAT_EQ(Front(system, 0), 1.0f) << "spawned and animated with the full step";
    EXPECT_FALSE(system.IsDone());
}

TEST_F(ParticleSystem, LoadRunsSourceOrAFileAndKeepsItsFolder)
{
    TLuaParticleSystem system(nullptr);
    EXPECT_TRUE(system.Load("gLoaded = 1"));
    EXPECT_EQ(Number(system, "gLoaded"), 1);
    EXPECT_TRUE(system.Load("this is not Lua")); // reported by the script host, still true

    // A file that cannot be found makes Load fail, unlike source with a syntax error.
    EXPECT_FALSE(system.Load("fx/missing.lua"));

    static const char kEffect[] = "gFromFile = 42\nSetNumParticles(3)\n";
    TFile::AddMemoryFile("fx/spark.lua", kEffect, sizeof kEffect - 1);
    EXPECT_TRUE(system.Load("fx/spark.lua"));
    EXPECT_EQ(Number(system, "gFromFile"), 42);
    // The folder keeps its closing slash, so a name can be appended to it directly.
    EXPECT_EQ(system.GetFolder(), str("fx/"));
    EXPECT_EQ(system.GetCollection().GetCapacity(), 3);
    TFile::AddMemoryFile("fx/spark.lua", nullptr, 0);
}

TEST_F(ParticleSystem, DataSourcesAreNumberedAndIndexed)
{
    Testing::TDebugCapture capture;
    TLuaParticleSystem system(nullptr);
    TPointSource locus, up;
    // Sources are numbered downwards from -1 in the order they are registered, so with two of them
    // neither -3 nor 5 names one.
    EXPECT_EQ(system.RegisterDataSource("dLocus", &locus), -1);
    EXPECT_EQ(system.RegisterDataSource("dUp", &up), -2);
    EXPECT_EQ(system.GetDataSource(-1), &locus);
    EXPECT_EQ(system.GetDataSource(-3), nullptr);
    EXPECT_EQ(system.GetDataSource(5), nullptr);
    EXPECT_EQ(locus.mName, str("dLocus"));

    // Indexing counts from 1 as in Lua: dLocus[2] is the second float, 300. dLocus[3] is past the
    // end, so the frame keeps the prototype's 0.
    Lua(system, "pSeen = Allocate(2)\npSeen:Init(dLocus)\npScale:Init(dLocus[2])\npFrame:Init(dLocus[3])\n"
                "SetNumParticles(1)");
    system.CreateParticles(1);
    EXPECT_EQ(Front(system, 10), 400.0f);
    EXPECT_EQ(Front(system, 11), 300.0f);
    EXPECT_EQ(Front(system, 4), 300.0f);
    EXPECT_EQ(Front(system, 9), 0.0f) << "component 3 of a two-float source fails";
    EXPECT_TRUE(capture.Contains("Out of range parameter index [3] when indexing dLocus")) << capture.Text();

    system.NewScript(); // forgets the sources
    EXPECT_EQ(system.GetDataSource(-1), nullptr);
    // The numbering starts again at -1, as for a new system.
    EXPECT_EQ(system.RegisterDataSource("dLocus", &locus), -1);
}

TEST_F(ParticleSystem, SharedStateKeepsOneUpdatePerSystem)
{
    // Set before either system is made, so that both end up with the same script state.
    TPlatform::SetConfig("lpsonescript", "1");
    auto first = std::make_unique<TLuaParticleSystem>(nullptr);
    TLuaParticleSystem second(nullptr);
    ASSERT_EQ(first->GetScript(), second.GetScript());
    // Both scripts define a global called Update. The second would replace the first if each
    // system did not keep its own under a numbered name.
    ASSERT_TRUE(first->Load("SetNumParticles(4)\nfunction Update(s) CreateParticles(1) end"));
    ASSERT_TRUE(second.Load("SetNumParticles(4)\nfunction Update(s) CreateParticles(2) end"));
    // Taken from the second system because the first is destroyed below while the state is still
    // in use.
    lua_State* L = second.GetScript()->GetOwnState();

    first->Update(10);
    second.Update(10);
    EXPECT_EQ(first->GetParticleCount(), 1u);
    EXPECT_EQ(second.GetParticleCount(), 2u);

    // The counter runs on through the whole process, so the name is worked out from its current
    // value: the second Load took the last number and the first Load the one before.
    const uint32_t firstIndex = TLuaParticleSystem::gUpdateCount - 2;
    const std::string firstName = "Update" + std::to_string(firstIndex);
    lua_getglobal(L, firstName.c_str());
    EXPECT_TRUE(lua_isfunction(L, -1));
    lua_pop(L, 1);
    first.reset();
    lua_getglobal(L, firstName.c_str());
    // A destroyed system takes its numbered function out of the shared state, where it would
    // otherwise stay as long as the state lives.
    EXPECT_TRUE(lua_isnil(L, -1));
    lua_pop(L, 1);

    // The shared globals now work on the system that runs.
    second.Update(10);
    // CreateParticles(2) adds to the two this system already had, so the call reached the running
    // system and not the destroyed one.
    EXPECT_EQ(second.GetParticleCount(), 4u);
}

TEST_F(ParticleSystem, SpawningAndAnimatingAllocateNothing)
{
    TLuaParticleSystem system(nullptr);
    Lua(system, "pVelocity = Allocate(2)\npLife = Allocate(1)\n"
                "pVelocity:Init(f2dRadius(50))\npLife:Init(fRange(1, 2))\n"
                "pPosition:Anim(pPosition + fTimeScale(pVelocity))\n"
                "pColor:Anim(fAlpha(pColor, fFade(pLife, 1, 1, 0)))\n"
                "pLife:Anim(pLife - fTimeScale(1))\n"
                "Anim(fExpire(fLess(pLife, 0)))\n"
                "SetNumParticles(200)");
    // One round before counting, so that anything allocated on first use is not held against the
    // loop.
    system.CreateParticles(10); // warm-up
    system.ProcessParticles(16);
    TAllocationCount allocations;
    for (int i = 0; i < 20; ++i)
    {
        // Ten from the warm-up and 19 rounds of ten fill the pool of 200, so the last round also
        // covers spawning into a full pool. Only about a third of a second passes and lives last
        // at least one, so none expires.
        system.CreateParticles(10);
        system.ProcessParticles(16);
    }
    EXPECT_EQ(allocations.Count(), 0u);
    EXPECT_GT(system.GetParticleCount(), 100u);
}

TEST_F(ParticleSystem, LibraryGeneratorsAndTimeouts)
{
    TLuaParticleSystem system(nullptr);
    // At 10 per second a particle is due every 100 ms. Steps of 30 ms reach 120 on the fourth
    // call, keep 20, and reach 110 on the seventh: 0001001. The timeout turns true on the call
    // after its second has run out: 0.4, 0.8 and 1.2 still give F.
    Lua(system, "local g = NewParticleGenerator()\n"
                "gSeq = ''\nfor i = 1, 7 do gSeq = gSeq .. g(10, 30) end\n"
                "local h = NewParticleGenerator()\ngBurst = h(10, 250)\ngAfter = h(10, 50)\n"
                "local z = NewParticleGenerator()\ngZero = z(0, 100) + z(0, 100)\ngRestart = z(10, 100)\n"
                "local t = NewTimeout(1)\ngTimes = ''\n"
                "for i = 1, 4 do gTimes = gTimes .. (t(0.4) and 'T' or 'F') end\n"
                "gSame = ParticlesPerSecond == z and 1 or 0\n"
                "RequireVelocity()\nlocal v = pVelocity\nRequireVelocity()\ngOnce = v == pVelocity and 1 or 0");
    lua_State* L = system.GetScript()->GetOwnState();
    lua_getglobal(L, "gSeq");
    EXPECT_STREQ(lua_tostring(L, -1), "0001001");
    lua_getglobal(L, "gTimes");
    EXPECT_STREQ(lua_tostring(L, -1), "FFFT");
    // Both strings are popped only now, because the pointers from lua_tostring are sure to be
    // valid only while their values are on the stack.
    lua_pop(L, 2);
    EXPECT_EQ(Number(system, "gBurst"), 2);
    EXPECT_EQ(Number(system, "gAfter"), 1) << "50 ms were kept";
    EXPECT_EQ(Number(system, "gZero"), 0) << "a rate of 0 spawns nothing";
    EXPECT_EQ(Number(system, "gRestart"), 1) << "and the generator works again at a real rate";
    EXPECT_EQ(Number(system, "gSame"), 1);
    EXPECT_EQ(Number(system, "gOnce"), 1);
    // The second RequireVelocity found the member already there: 10 + 2 floats, not 14.
    EXPECT_EQ(system.GetFloatsPerParticle(), 12);
}

TEST_F(ParticleSystem, SpawnWithoutCreateStillCreatesAndFailsInLua)
{
    Testing::TDebugCapture capture;
    TLuaParticleSystem system(nullptr);
    // The script defines no Create. The particles are made first and the Lua error comes after, so
    // the count is 2 and the message names Create.
    ASSERT_TRUE(system.Load("SetNumParticles(4)\nfunction Update(s) Spawn(2) end"));
    system.Update(10);
    EXPECT_EQ(system.GetParticleCount(), 2u);
    EXPECT_TRUE(capture.Contains("Create")) << capture.Text();
}

TEST_F(ParticleSystem, BlendModeAndGravityFromTheLibrary)
{
    TLuaParticleSystem system(nullptr);
    // SetUpGravity comes before the position's Anim, so each step changes the velocity first and
    // then moves by the new value.
    Lua(system, "SetBlendMode(kBlendAdditiveAlpha)\nSetUpGravity(100)\n"
                "pPosition:Anim(pPosition + fTimeScale(pVelocity))\nSetNumParticles(1)");
    auto* renderer = static_cast<T2dParticleRenderer*>(system.GetRenderer());
    EXPECT_EQ(renderer->GetBlendMode(), 2u);
    system.CreateParticles(1);
    system.ProcessParticles(500);
    EXPECT_FLOAT_EQ(Front(system, 11), 50.0f) << "velocity gained 100/s for half a second";
    // 50 x 0.5 s = 25. Had the position moved before the velocity changed, it would still be 0.
    EXPECT_FLOAT_EQ(Front(system, 1), 25.0f);
}

} // namespace

namespace {

// A file that cannot be opened gives an empty string, so callers must check for that.
std::string ReadSource(const std::string& relative)
{
    std::ifstream in(std::string(OX_TEST_SOURCE_DIR) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(ParticleSystem, TheSampleEffectsSpawnAnimateAndEnd)
{
    const struct
    {
        const char* file;
        bool ends; // declares itself done once its burst has gone
    } effects[] = {{"fx/sparkle.lua", true}, {"fx/smoke.lua", false}};
    for (const auto& effect : effects)
    {
        // Made anew for each effect, so that the text checked at the end belongs to this effect
        // alone.
        Testing::TDebugCapture capture;
        const std::string source = ReadSource(std::string("samples/assets/") + effect.file);
        ASSERT_FALSE(source.empty()) << effect.file;
        TFile::AddMemoryFile(effect.file, source.data(), unsigned(source.size()));
        TLuaParticleSystem system(nullptr);
        TPointSource locus, up;
        up.mValue[0] = 0;
        // Up is (0, -1) because y grows downwards on the screen.
        up.mValue[1] = -1;
        system.RegisterDataSource("dLocus", &locus);
        system.RegisterDataSource("dUp", &up);
        ASSERT_TRUE(system.Load(effect.file));
        unsigned most = 0;
        int frames = 0;
        // At most 300 steps of 16 ms, or 4.8 seconds. An effect that ends must do so within that
        // time, and one that does not must still be running after it.
        for (; frames < 300 && !system.IsDone(); ++frames)
        {
            system.Update(16);
            // The highest count is kept because an effect that ends has no particles left by then.
            most = std::max(most, system.GetParticleCount());
        }
        EXPECT_GT(most, 5u) << effect.file;
        EXPECT_EQ(system.IsDone(), effect.ends) << effect.file;
        // Front reads the newest live record, so there must be one.
        if (system.GetParticleCount() > 0)
        {
            // Particles start at the emitter and move away from it.
            const float x = Front(system, 0), y = Front(system, 1);
            EXPECT_LT(std::abs(x - 400.0f) + std::abs(y - 300.0f), 400.0f) << effect.file;
        }
        EXPECT_EQ(capture.Text(), "") << effect.file << ": no Lua errors or refusals";
        TFile::AddMemoryFile(effect.file, nullptr, 0);
    }
}

} // namespace
