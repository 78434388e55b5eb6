// Scripted particles.
//
// A TLuaParticleSystem plays one particle effect described by an effect script (Lua). The script
// declares the layout of a particle record (named groups of floats, "members"), how a new particle
// is initialised and how a live particle changes on every update, as expressions over members.
// Each expression is compiled once, while the script runs, into a short postfix program of native
// instructions (TParticleFunction); the system then runs the initialisation program for every new
// particle and the animation program for every live particle per update on a small stack machine,
// without entering Lua. Particles live in a fixed pool (TParticleCollection) and are drawn by a
// TParticleRenderer (T2dParticleRenderer draws textured screen-space quads).
//
//   TLuaParticleSystem fx(nullptr);                 // draws with its own 2D renderer
//   fx.RegisterDataSource("dLocus", &locus);         // optional values fed by the game
//   fx.Load("fx/sparks.lua");                        // or a line of Lua source
//   every frame: fx.Update(ms); ... in a 2D pass: fx.Draw(TVec3(x, y, 0));
//   fx.IsDone() once the script called Done().
//
// The machine never reads or writes outside a particle's record or its own stack: an instruction
// whose arguments do not fit fails (the stream stops for that particle in that pass) and limits are
// refused with a debug line. Main thread only.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "ox/classid.h"
#include "ox/color.h"
#include "ox/str.h"
#include "ox/texture.h"
#include "ox/vectors.h"
#include "ox/vertexset.h"

struct lua_State;

namespace VT51 {

class TAsset;
class TLuaParticleSystem;
class TParticleMachineState;
class TRandom;
class TScript;
class TScriptCode;

// --- the machine ---

// A list of entries over a float array, each entry a run of floats. Offsets are running sums of the
// sizes, so an entry's floats are found in constant time.
class TParamSet
{
public:
    // At most this many entries (offsets has one more slot for the end of the last entry).
    static constexpr int kMaxEntries = 255;

    // Over values and sizes (not owned); the offsets of the first capacity entries are computed
    // from the sizes and count becomes capacity (held to kMaxEntries).
    TParamSet(float* values, uint8_t* sizes, uint32_t capacity);

    // Entries position .. position + n - 1 take the given sizes (copied unless they are the set's own
    // array) and their offsets are recomputed; count becomes position + n. False, changing nothing,
    // when the entries would pass kMaxEntries.
    bool ResetPartial(int position, const uint8_t* sizes, int n);
    // The one-entry case of ResetPartial for a stack that grows by one entry: entry position takes
    // n floats and becomes the last. The caller keeps position below kMaxEntries.
    void SetLastEntry(int position, uint8_t n)
    {
        mOffsets[position + 1] = mOffsets[position] + n;
        mCount = position + 1;
        mSizes[position] = n; // last: a byte write may alias anything read before it
    }

    int GetCount() const { return mCount; }
    uint8_t GetSize(int entry) const { return mSizes[entry]; }
    int32_t GetOffset(int entry) const { return mOffsets[entry]; }
    float* GetValues() const { return mValues; }
    void SetValues(float* values) { mValues = values; }
    // Floats of all entries together (the end of the last entry).
    int32_t GetTotalFloats() const { return mOffsets[mCount]; }
    uint32_t GetCapacity() const { return mCapacity; }

private:
    float* mValues;
    uint8_t* mSizes;
    int32_t mOffsets[kMaxEntries + 1];
    int32_t mCount;
    uint32_t mCapacity;
};

// What an instruction sees of the particle it runs for: its record (the entries are the members)
// and the pass.
struct TParticleState
{
    TParticleState(float* record, uint8_t* memberSizes, uint32_t memberCount, uint32_t elapsed)
        : mParams(record, memberSizes, memberCount), mElapsed(elapsed), mSeconds(float(elapsed) / 1000.0f)
    {
    }

    // The record's floats (only the members that were allocated when the pool was sized).
    TParamSet mParams;
    // Milliseconds of this pass (0 while initialising), and the same in seconds (divided once per
    // pass rather than by every instruction of every particle that scales by the time).
    const uint32_t mElapsed;
    const float mSeconds;
    // Set before each run; an instruction clears it to expire the particle.
    bool mAlive = true;
};

class TParticleFunction;

// The value stack of one spawning or animating call: 255 entries and 1,020 floats, zeroed once.
struct TParticleStack
{
    static constexpr int kMaxFloats = 1020;
    TParticleStack();
    float mValues[kMaxFloats];
    uint8_t mSizes[TParamSet::kMaxEntries];
    TParamSet mSet;
};

class TParticleMachineState
{
public:
    TParticleMachineState(TLuaParticleSystem* system, TParticleStack* stack);

    // Adds an entry of n floats at base (the running instruction's result), then base += 1 and
    // top = base. False (the instruction must fail) when the stack has no room for it.
    // Inline: every instruction of every particle ends in a push.
    bool Push(const float* values, uint8_t n);
    // The data source of the running system with that (negative) identifier, or null.
    TParticleFunction* GetDataSource(int identifier) const;

    // Arguments of the running instruction: entries base .. top - 1.
    int ArgCount() const { return mArgCount; }
    uint8_t ArgSize(int arg) const { return mStack->GetSize(mBase + arg); }
    const float* Arg(int arg) const { return mStack->GetValues() + mStack->GetOffset(mBase + arg); }
    // Float j counted from the first float of argument arg, read across the following arguments as
    // they lie on the stack; 0 past the last argument.
    float ArgFloat(int arg, int j) const;
    // Floats of all arguments together.
    int ArgFloatCount() const { return mStack->GetOffset(mBase + mArgCount) - mStack->GetOffset(mBase); }

    // Reports a refused limit once per compiled instruction (the running one) and answers false.
    bool Refuse(const char* message, int line, const char* file);
    // Refuses a push of n floats that finds the stack full (entries or floats).
    bool RefuseFullStack(uint8_t n);

    TLuaParticleSystem* mSystem;
    TParamSet* mStack;
    // Entries (0 to 255); ints rather than bytes, so that the compiler may keep them in registers
    // across the stack's byte-sized writes, which may alias anything.
    int32_t mBase = 0;
    int32_t mTop = 0;
    int32_t mCapacity = TParamSet::kMaxEntries;
    int32_t mArgCount = 0;
    // The instruction being run (for reports).
    TParticleFunction* mRunning = nullptr;
};

inline bool TParticleMachineState::Push(const float* values, uint8_t n)
{
    const int32_t base = mBase;
    TParamSet& stack = *mStack;
    if (base >= TParamSet::kMaxEntries || stack.GetOffset(base) + int32_t(n) > TParticleStack::kMaxFloats)
        return RefuseFullStack(n);
    float* dest = stack.GetValues() + stack.GetOffset(base);
    if (!values)
    {
        for (int i = 0; i < n; ++i)
            dest[i] = 0.0f;
    }
    else if (values >= dest || values + n <= dest)
    {
        // The result replaces its arguments, so it may overlap one lying at or above it (fPick,
        // fSelect): a forward copy reads every float before it is written over.
        for (int i = 0; i < n; ++i)
            dest[i] = values[i];
    }
    else
    {
        std::memmove(dest, values, sizeof(float) * n);
    }
    mBase = base + 1;
    mTop = base + 1;
    stack.SetLastEntry(base, n);
    return true;
}

inline float TParticleMachineState::ArgFloat(int arg, int j) const
{
    if (arg < 0 || arg >= mArgCount || j < 0)
        return 0.0f;
    const int32_t index = mStack->GetOffset(mBase + arg) + j;
    return index < mStack->GetOffset(mBase + mArgCount) ? mStack->GetValues()[index] : 0.0f;
}

// Receiver of instruction failures. The default one writes debug lines.
class TFailure
{
public:
    virtual ~TFailure() = default;
    // "<file>(<line>): <message>"
    virtual void Failure(const str& message, int line, const char* file);
    virtual void Status(const str& message);
};

// Base of every instruction and of the game's data sources (values the game feeds into the machine,
// registered with TLuaParticleSystem::RegisterDataSource).
class TParticleFunction : public TOxObject
{
    OX_CLASS(TParticleFunction, TOxObject)

    TParticleFunction() = default;
    ~TParticleFunction() override = default;

    // Does nothing; kept for sources that want a per-frame hook.
    virtual void InitFrame() {}
    // The size in floats of the value Process pushes, as the compile step reports it, given the
    // sizes of the compiled arguments (argSizes may be null when argCount is 0).
    virtual int GetReturnSize(int argCount, const uint8_t* argSizes) = 0;
    // Reads the arguments, pushes the result (or nothing) and answers true; answers false, pushing
    // nothing, when the arguments do not fit, which stops the stream for this particle.
    virtual bool Process(TParticleState& particle, TParticleMachineState& machine) = 0;

    // Empty for instructions; the registered name for data sources.
    str mName;
    // Set once a limit refusal of this instruction has been reported.
    bool mLimitReported = false;

    // How the stream runner carries the instruction out. The constants, record reads and
    // assignments that most of every stream is made of run inline in the runner's loop (the
    // same code as their Process, without a virtual call per particle); everything else, data
    // sources included, runs Process.
    enum class ERun : uint8_t
    {
        kProcess,
        kConstant,
        kMember,
        kAssign
    };
    ERun mRun = ERun::kProcess;
};

// One compiled instruction of a stream.
struct PInstruction
{
    std::shared_ptr<TParticleFunction> mFunction;
    // Sizes of the compiled arguments: the first three here, the rest (when more) in the system's
    // argument pool from mPoolOffset on.
    uint8_t mArgSizes[3] = {0, 0, 0};
    uint16_t mPoolOffset = 0;
    uint8_t mArgCount = 0;
};

// Runs a stream over one particle (machine stack emptied first). Answers false when an instruction
// failed and stopped it.
bool oxRunParticleStream(const std::vector<PInstruction>& stream, TParticleState& particle,
                         TParticleMachineState& machine);

// --- records ---

// The live records of a collection, newest first. Links live in arrays sized with the pool, so
// walking, adding and removing never allocate.
class TParticleList
{
public:
    class iterator
    {
    public:
        iterator() = default;
        iterator(const TParticleList* list, int32_t next) : mList(list), mNext(next) {}
        bool HasNext() const { return mNext >= 0; }
        // The record this iterator stands on, moving past it; null when exhausted.
        float* GetNext();
        float* Peek() const;

    private:
        friend class TParticleCollection;
        const TParticleList* mList = nullptr;
        int32_t mNext = -1;
    };

    iterator GetIter() const { return iterator(this, mHead); }
    int Size() const { return mCount; }
    bool IsEmpty() const { return mCount == 0; }
    // Floats of each record.
    int GetRecordFloats() const { return mFloats; }

private:
    friend class TParticleCollection;
    float* Record(int32_t index) const { return mMemory + size_t(index) * size_t(mFloats); }

    std::vector<int32_t> mNextLink;
    std::vector<int32_t> mPrevLink;
    int32_t mHead = -1;
    int32_t mCount = 0;
    float* mMemory = nullptr;
    int32_t mFloats = 1;
};

// Hands out and takes back the fixed-size records of one block and keeps the live ones in draw and
// animation order.
class TParticleCollection
{
public:
    TParticleCollection() = default;
    virtual ~TParticleCollection();
    TParticleCollection(const TParticleCollection&) = delete;
    TParticleCollection& operator=(const TParticleCollection&) = delete;

    // Forgets every record; takes the given block (the caller's) or, with null, allocates count x
    // floatsPerRecord floats it owns. Records hold at least one float. Every record becomes free, the
    // last of the block first to be handed out.
    void InitNumParticles(int count, int floatsPerRecord, float* memory);
    // A free record, or null when the pool is empty. The caller adds it with AddLive.
    float* NewParticle();
    // Puts a record taken with NewParticle at the front of the live list and counts it.
    void AddLive(float* record);
    // Frees the live record the iterator stands on (it moves on to the following record).
    void RemoveParticle(TParticleList::iterator& where);
    int GetCount() const { return mLive.Size(); }
    int GetCapacity() const { return mCapacity; }
    int GetStride() const { return mStride; }
    const TParticleList& GetLive() const { return mLive; }
    // Frees owned memory and forgets everything.
    void Reset();

private:
    int32_t IndexOf(const float* record) const;

    float* mMemory = nullptr;
    int mCapacity = 0;
    int mStride = 0; // bytes per record
    bool mExternalMemory = false;
    TParticleList mLive;
    std::vector<int32_t> mFree; // the front of the free list is the back of the vector
};

// --- drawing ---

class TParticleRenderer
{
public:
    virtual ~TParticleRenderer() = default;
    // Draws the live records, each relative to position, with the opacity factor.
    virtual void Draw(const TVec3& position, float opacity, const TParticleList& live, int capacity) = 0;
    virtual void SetTexture(const TTexturePtr& texture) = 0;
    virtual void SetRendererOption(const str& name, const float values[4]) = 0;
    // The values a new particle's first GetPrototypeParticleSize floats start from.
    virtual const float* GetPrototypeParticle() = 0;
    virtual int GetPrototypeParticleSize() = 0;
    // Lua text that allocates the renderer's members at the start of every record.
    virtual str GetLuaInitString() = 0;
};

// The 2D renderer's part of a record.
struct T2dParticle
{
    TVec2 mPosition; // pixels, added to the draw origin
    TVec2 mUp;       // where the top of the quad points; its length scales the quad
    float mScale;    // times the texture's size
    TColor mColor;
    float mFrame; // frame of an animated texture
};
static_assert(sizeof(T2dParticle) == 10 * sizeof(float), "T2dParticle is 10 floats of a record");

// Draws each particle as a textured, tinted, rotated and scaled quad; all quads of a system go out
// as one indexed triangle-list draw (more only past 16,384 quads, the reach of 16-bit indices).
// With the configuration entry "brokenindexedverts" on, quads are written as two triangles each
// and drawn without indices.
class T2dParticleRenderer : public TParticleRenderer
{
public:
    // Quads one indexed draw can address with 16-bit indices.
    static constexpr int kMaxQuadsPerDraw = 16384;

    T2dParticleRenderer();
    ~T2dParticleRenderer() override;
    T2dParticleRenderer(const T2dParticleRenderer&) = delete;
    T2dParticleRenderer& operator=(const T2dParticleRenderer&) = delete;

    void Draw(const TVec3& position, float opacity, const TParticleList& live, int capacity) override;
    // An empty texture keeps the previous texture size.
    void SetTexture(const TTexturePtr& texture) override;
    // "blendmode": values[0] is the blend mode; other names are ignored.
    void SetRendererOption(const str& name, const float values[4]) override;
    const float* GetPrototypeParticle() override { return &mPrototype.mPosition.x; }
    int GetPrototypeParticleSize() override { return 10; }
    str GetLuaInitString() override;

    // Grows the shared vertex (and index) arrays to twice what capacity needs when they are short.
    void UpdateBuffer(int capacity);
    // Writes the four corners of particle p around centre.
    void MakeQuad2di(TTransformedLitVert* vertices, const float* p, const TVec3& centre, float opacity) const;

    uint32_t GetBlendMode() const { return mBlendMode; }
    TVec2 GetTextureSize() const { return mTextureSize; }
    const TTexturePtr& GetTexture() const { return mTexture; }
    bool DrawsWithoutIndices() const { return mBrokenIndexedVerts; }

    // Shared by every 2D renderer; made by the first draw, freed with the last renderer.
    static TTransformedLitVert* mVertBuffer;
    static uint32_t mVertBufferSize;
    static uint16_t* mIndices;
    static uint32_t mIndexCount;
    static int mParticleSystems;

private:
    // Draws the first n vertices of the shared buffer.
    void Flush(uint32_t n) const;

    uint32_t mBlendMode = 0;
    TVec2 mTextureSize{1.0f, 1.0f};
    T2dParticle mPrototype;
    TTexturePtr mTexture;
    bool mBrokenIndexedVerts = false;
};

// --- the system ---

// The script's handle of a member, or of a data source (negative offset): the 4 bytes of a Lua
// userdata whose metatable is the global "ParticleMemberMT".
struct ParticleMember
{
    int16_t mOffset;
    uint16_t mSize;
};

// False for an empty reference; an asset not yet loaded is loaded at once; true unless it failed.
bool IsValidAsset(const std::shared_ptr<TAsset>& asset);

class TLuaParticleSystem
{
public:
    // Largest pool SetNumParticles accepts.
    static constexpr int kMaxParticles = 65536;
    // Bytes of the argument pool where argument-size lists longer than three bytes are kept.
    static constexpr int kArgumentPoolSize = 1024;

    // With a null renderer the system makes and owns a T2dParticleRenderer.
    explicit TLuaParticleSystem(TParticleRenderer* renderer);
    virtual ~TLuaParticleSystem();
    TLuaParticleSystem(const TLuaParticleSystem&) = delete;
    TLuaParticleSystem& operator=(const TLuaParticleSystem&) = delete;

    // Back to a fresh effect: no streams, members but the renderer's, data sources or pool.
    void NewScript();
    // Runs an effect script by file name; a name without ".lua" is run as Lua source. False when
    // the file is missing or cannot be compiled (the previous effect is kept then).
    virtual bool Load(const str& name);
    // Runs the script's Update (seconds), then advances every live particle by ms.
    virtual void Update(int ms);
    // Draws the live particles relative to position (inside a 2D pass).
    void Draw(const TVec3& position);

    // Publishes a data source as the Lua global name; answers its identifier (-1, -2, ...), or 0
    // when refused. The caller keeps the source alive while the system can run.
    int RegisterDataSource(const str& name, TParticleFunction* source);
    TParticleFunction* GetDataSource(int identifier) const;
    // Enters a class under a script name and defines the Lua function that builds its commands.
    void RegisterFunction(const str& name, TClassId classId);
    // A new instance of the class registered under name; empty (with an alert in Lua) otherwise.
    std::shared_ptr<TParticleFunction> GetParticleFunction(const str& name);

    // The compile step: compiles the value at stack index 1 of L into the scratch stream; answers
    // the number of Lua results pushed (its size), or -1 with a Lua error value on top of the stack.
    int CompileParam(lua_State* L);
    void AccumulateInitStream();
    void AccumulateAnimStream();
    // A new member at the end of the record; false (with a debug line) when the record or the
    // member list would pass 255.
    bool Allocate(uint8_t size, ParticleMember& member);
    // Sizes the pool with the members allocated so far; forgets every particle.
    void SetNumParticles(int count);
    // Asks for count more particles (fractions carry over).
    void CreateParticles(float count);
    void ProcessParticles(int ms);
    void SetTexture(const str& name);
    void SetRendererOption(const str& name, float a, float b = 0.0f, float c = 0.0f, float d = 0.0f);

    unsigned GetParticleCount() const;
    bool IsDone() const { return mDone; }
    void SetDone() { mDone = true; }
    float GetOpacity() const { return mOpacity; }
    void SetOpacity(float opacity) { mOpacity = opacity; }

    TScript* GetScript() const { return mScript; }
    TParticleRenderer* GetRenderer() const { return mRenderer; }
    const TParticleCollection& GetCollection() const { return *mCollection; }
    const std::vector<PInstruction>& GetInitStream() const { return mInitStream; }
    const std::vector<PInstruction>& GetAnimStream() const { return mAnimStream; }
    const std::vector<PInstruction>& GetScratchStream() const { return mScratchStream; }
    const std::vector<uint8_t>& GetMemberSizes() const { return mMemberSizes; }
    uint8_t GetFloatsPerParticle() const { return mFloatsPerParticle; }
    const str& GetFolder() const { return mFolder; }
    float GetPendingParticles() const { return mPendingParticles; }
    // The argument sizes an instruction of this system was compiled with.
    uint8_t GetArgSize(const PInstruction& instruction, int arg) const;

    // Where instruction failures go (the default writes debug lines).
    static TFailure* mFailureHandler;
    static TFailure mDefaultFailureHandler;
    // The generator every system's random instructions share.
    static TRandom* gRandom;
    static int gRandomCount;
    // The state all systems share when "lpsonescript" is on.
    static TScript* gScript;
    static int gScriptUseCount;
    static uint32_t gUpdateCount;

private:
    void BindGlobals(lua_State* L);
    void RunRendererInit(lua_State* L);
    int CompileTable(lua_State* L);
    void Append(const std::shared_ptr<TParticleFunction>& function, int argCount, const uint8_t* argSizes);
    void RollBackScratch(size_t length);
    void FreeParticleMemory();
    // A particle state over the members the pool was sized with.
    TParticleState MakeParticleState(uint32_t elapsed);
    void ReleaseScript();

    bool mOwnsRenderer = false;
    TParticleRenderer* mRenderer = nullptr;
    TParticleCollection* mCollection = nullptr;
    TScript* mScript = nullptr;
    uint32_t mUpdateIndex = 0;
    str mUpdateName;
    std::shared_ptr<TScriptCode> mCode;
    str mFolder;
    float* mParticleMemory = nullptr;
    uint8_t mFloatsPerParticle = 0;
    std::vector<uint8_t> mMemberSizes;
    // Members and floats of a record when the pool was sized.
    uint32_t mRecordMembers = 0;
    std::vector<TParticleFunction*> mDataSources;
    std::map<str, TClassId> mClassNames;
    uint8_t mArgumentPool[kArgumentPoolSize];
    uint16_t mArgumentPoolFill = 0;
    std::vector<PInstruction> mInitStream;
    std::vector<PInstruction> mAnimStream;
    std::vector<PInstruction> mScratchStream;
    float mOpacity = 1.0f;
    bool mDone = false;
    float mPendingParticles = 0.0f;
};

} // namespace VT51
