// What a measured frame's own allocations came from (the main thread's, recorded by
// bench/support/alloc_counter.h): each recorded call stack is named by the functions on it, and
// the frame "starts something" when one of its allocations runs through one of the starts named
// in kStarts: a sound played, an animation started, a guest, a ride car or an errand set going, an
// effect made. Every other allocation is one a frame that starts nothing must not make; the
// stacks of those are kept, so the report can say where they come from.
//
//   TFrameStarts starts;
//   RecordAllocationSites(true); game.Tick(); RecordAllocationSites(false);
//   if (!starts.StartsSomething()) ...;
//   starts.Print("log ride", 5);
#pragma once

#include <cxxabi.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/alloc_counter.h"

namespace game_bench {

class TFrameStarts
{
public:
    // The functions that start something, as fragments of their names: an allocation whose stack
    // holds one comes with a start. Each was read to be one; a function that runs every frame is
    // named only where it allocates nothing but its start (the apprentice's planning allocates
    // only the errand it queues: tests/frame_alloc and bench_apprentice hold it to that).
    static constexpr std::string_view kStarts[] = {
        // a sound: its instance, a table sound's spacing wait
        "VT51::TSound::Play",
        "TExtendedSound::DoPlay",
        // an animation
        "VT51::TAnimatedSprite::Play",
        "TLRGrannyCook::PlayBody",
        // a ride car setting out
        "TEnvRollercoasterCar::TEnvRollercoasterCar",
        // the apprentice's errands: one queued, a product taken into his hand
        "TLRApprentice::PrepareQueue",
        "TLRApprentice::Queue",
        "TLRApprentice::TakeProduct",
        // an effect made: a machine's particle, a trail's piece, a stove's steam as its state
        // changes, a station's finish
        "fx::FrostParticle",
        "TFxMoution::TFxMoution",
        "TFxFlight::Advance",
        "TLRHeatStation::EnterState",
        "TLRStation::Complete",
        "TLRMeatChopper::Complete",
    };

    // The stacks recorded in the frame just ended (RecordAllocationSites on for its tick): true
    // when one of them runs through a start. The others' names are kept for the report.
    bool StartsSomething()
    {
        const size_t count = VT51::bench::RecordedAllocationSites();
        bool starts = false;
        std::vector<std::string> unexplained;
        for (size_t i = 0; i < count; ++i)
        {
            const VT51::bench::TAllocationSite& site = VT51::bench::RecordedAllocationSite(i);
            bool isStart = false;
            std::string chain;
            int named = 0;
            for (int frame = 2; frame < site.depth; ++frame) // past the counter and the wrapper
            {
                const std::string& name = NameOf(site.frames[frame]);
                for (std::string_view start : kStarts)
                    isStart = isStart || name.find(start) != std::string::npos;
                if (!name.empty() && named < kChainLength && !IsAllocator(name))
                {
                    chain += (named++ ? " < " : "") + name;
                }
            }
            starts = starts || isStart;
            if (isStart)
                ++mStartSites[chain];
            else
                unexplained.push_back(chain);
        }
        if (!starts)
            for (const std::string& chain : unexplained)
                ++mUnexplained[chain];
        return starts;
    }

    // The most frequent allocation stacks of frames that started nothing, then those of the
    // starts, most frequent first.
    void Print(const char* scene, size_t most) const
    {
        Print(scene, "in a frame that starts nothing", mUnexplained, most);
        Print(scene, "of a start", mStartSites, most);
    }

private:
    static constexpr int kChainLength = 10;

    static void Print(const char* scene, const char* what, const std::map<std::string, int>& chains, size_t most)
    {
        std::vector<std::pair<int, std::string>> sorted;
        for (const auto& [chain, times] : chains)
            sorted.emplace_back(times, chain);
        std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        for (size_t i = 0; i < sorted.size() && i < most; ++i)
            std::printf("  %s: allocation %s (%d times): %s\n", scene, what, sorted[i].first, sorted[i].second.c_str());
    }

    static bool IsAllocator(const std::string& name)
    {
        return name.rfind("operator new", 0) == 0 || name.rfind("std::", 0) == 0 || name.rfind("__gnu_cxx", 0) == 0 ||
               name.find("malloc") != std::string::npos || name.find("VT51::str::") != std::string::npos;
    }

    // The demangled name of the function holding the address; empty when the dynamic symbol table
    // does not name it (a file-local function).
    const std::string& NameOf(void* address)
    {
        auto found = mNames.find(address);
        if (found != mNames.end())
            return found->second;
        std::string name;
        Dl_info info{};
        void* entry = nullptr;
        // The nearest symbol below the address names it only when the address lies inside it: a
        // file-local function has no dynamic symbol and would take its neighbour's name.
        if (dladdr1(address, &info, &entry, RTLD_DL_SYMENT) && info.dli_sname && entry &&
            static_cast<char*>(address) < static_cast<char*>(info.dli_saddr) + static_cast<ElfW(Sym)*>(entry)->st_size)
        {
            int status = 0;
            char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
            name = status == 0 && demangled ? demangled : info.dli_sname;
            std::free(demangled);
            // The name without its parameters.
            const size_t open = name.find('(');
            if (open != std::string::npos && open > 0)
                name.resize(open);
        }
        return mNames.emplace(address, std::move(name)).first->second;
    }

    std::map<void*, std::string> mNames;
    std::map<std::string, int> mUnexplained;
    std::map<std::string, int> mStartSites;
};

} // namespace game_bench
